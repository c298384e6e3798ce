#pragma once
// The result panels' and HUD's rules that need nothing but the store, the mode or a number: which career
// counter a won level advances, the unlock itself, the next level index, and the mission clock.
#include <string>

#include "game/foundation/game_mode.h"

namespace ks {

class SettingsStore;

// The career counter key a won level advances in `mode` with the stored vehicle kind, or nullptr
// when the mode has none (stunt, free ride, multiplayer) or the vehicle kind is missing.
const char* careerCounterKey(const SettingsStore& store, GameMode mode);

// Advances the career counter by one and saves when the level just won ("SelectedLevel") is the
// newest open one; returns true when it did. Replays below the frontier unlock nothing.
bool applyLevelUnlock(SettingsStore& store, GameMode mode);

// The level index after `level`; the last of the 30 levels wraps to 0.
int nextLevelIndex(int level);

// The mission countdown text "mm:ss:fff" for `seconds` left (shown one second ahead).
std::string missionClockText(float seconds);

}  // namespace ks
