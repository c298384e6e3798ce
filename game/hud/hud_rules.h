#pragma once
// The result panels' and HUD's rules that need nothing but the store or a number: which career
// counter a won level advances, the unlock itself, the next level index, and the mission clock.
#include <string>

namespace ks {

class SettingsStore;

// The career counter key a won level advances in the stored mode and vehicle kind, or nullptr
// when the mode has none (stunt, free ride, multiplayer) or the vehicle kind is missing.
const char* careerCounterKey(const SettingsStore& store);

// Advances the career counter by one and saves when the level just won ("SelectedLevel") is the
// newest open one; returns true when it did. Replays below the frontier unlock nothing.
bool applyLevelUnlock(SettingsStore& store);

// The level index after `level`; the last of the 30 levels wraps to 0.
int nextLevelIndex(int level);

// The mission countdown text "mm:ss:fff" for `seconds` left (shown one second ahead).
std::string missionClockText(float seconds);

}  // namespace ks
