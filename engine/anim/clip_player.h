#pragma once
// ClipPlayer: plays named clips on its object tree (registered as "ClipPlayer"; the game's
// legacy "Animation" players: "RoundAnimMain", "frontFlip", ...). It runs in the frame phase
// under scaled time unless told to use unscaled time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_binding.h"
#include "engine/anim/clip_library.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"

namespace ks {

class ClipPlayer : public Component {
public:
    std::vector<AnimationClip> clips;    // clips written inline in the scene
    std::vector<AssetRef> clipFiles;     // content files with more clips
    std::string defaultClip;             // played by Play() without a name and on enable
    bool playOnEnable = true;            // plays the default clip whenever the object is activated
    float speed = 1;                     // clip seconds per second; clips do not play backwards (< 0 is 0)
    bool unscaledTime = false;           // runs on while the time scale is 0

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

    // --- playing
    // Plays the named clip from its start with the clip's own wrap mode ("" = the default clip).
    // False (with a warning) when there is no such clip.
    bool play(std::string_view name = {});
    // Plays the named clip from its start with another wrap mode.
    bool play(std::string_view name, WrapMode wrap);
    // The registered "Play" operation: the named clip, or the default one for "".
    void Play(std::string name) { play(name); }
    // Stops playing; the pose stays as it is.
    void Stop();
    // True while a clip plays.
    bool isPlaying() const;
    // True while the named clip plays.
    bool isPlaying(std::string_view name) const;
    // The playing (or last played) clip's name, "" when none.
    std::string currentClip() const;
    // Time in the current clip, after wrapping.
    float time() const { return playback.sampleTime(); }
    // Changes the wrap mode of the current clip without restarting it.
    void setWrap(WrapMode wrap) { playback.setWrap(wrap); }

    // --- clips
    // Adds or replaces a clip made in code.
    void addClip(AnimationClip clip);
    // The clip with the name, or nullptr.
    std::shared_ptr<const AnimationClip> findClip(std::string_view name) const { return library.find(name); }
    // Sets the pose of a clip at a time without playing it.
    bool sample(std::string_view name, float time);

private:
    ClipBinding& bindingFor(const std::shared_ptr<const AnimationClip>& clip);

    ClipSet library;
    std::vector<std::unique_ptr<ClipBinding>> bindings;
    ClipPlayback playback;
    ClipBinding* current = nullptr;
    bool running = false;
    bool built = false;
    uint64_t generation = 0;  // grows with every play and stop
    std::vector<const AnimationEvent*> passedEvents;
};

}  // namespace ks
