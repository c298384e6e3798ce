#pragma once
// The nine music cues. Exactly one plays at a time: a place that starts its cue stops the others.
#include <array>
#include <string_view>

namespace ks::cues {

inline constexpr const char* musicBG = "musicBG";
inline constexpr const char* RacingMode = "RacingMode";
inline constexpr const char* SuperModeGP = "SuperModeGP";
inline constexpr const char* StuntModeGP = "StuntModeGP";
inline constexpr const char* FreeModeMusic = "FreeModeMusic";
inline constexpr const char* ATVBackgroundMusic = "ATVBackgroundMusic";
inline constexpr const char* AdventureModeMusic = "AdventureModeMusic";
inline constexpr const char* AdventureModeCutSceneSound = "AdventureModeCutSceneSound";
inline constexpr const char* StoryModeCutSceneSound = "StoryModeCutSceneSound";

inline constexpr std::array<const char*, 9> all = {
    AdventureModeCutSceneSound, StoryModeCutSceneSound, AdventureModeMusic, SuperModeGP, StuntModeGP,
    RacingMode, FreeModeMusic, ATVBackgroundMusic, musicBG};

}  // namespace ks::cues
