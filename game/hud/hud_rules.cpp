/*
 * Holds the arithmetic behind level unlocks and the mission clock, keeping no state of its own. An
 * unlock first picks the counter for the mode and stored vehicle, then compares it with the
 * selected level.
 */
#include "game/hud/hud_rules.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

namespace {
constexpr int kLevelsPerCareer = 30;
}

const char* careerCounterKey(const SettingsStore& store, GameMode mode) {
    if (mode != GameMode::Classic && mode != GameMode::Super) return nullptr;
    const bool super = mode == GameMode::Super;
    const std::string kind = store.getString(keys::vehicleSelection);
    const bool atv = kind == vehicle_kind::Atv;
    if (!atv && kind != vehicle_kind::Bike) return nullptr;
    if (super) return atv ? keys::atv_Super_mode1Level : keys::Super_mode1Level;
    return atv ? keys::atvmode1Level : keys::mode1Level;
}

bool applyLevelUnlock(SettingsStore& store, GameMode mode) {
    const char* counter = careerCounterKey(store, mode);
    if (!counter) return false;
    const int unlocked = store.getInt(counter);
    // SelectedLevel counts from 0 and the counter from 1. With the counter at 3, winning level
    // index 2 gives 3 and raises it to 4, while index 1 gives 2 and changes nothing.
    if (store.getInt(keys::SelectedLevel) + 1 < unlocked) return false;
    store.setInt(counter, unlocked + 1);
    store.save();
    return true;
}

int nextLevelIndex(int level) {
    const int next = level + 1;
    // Index 29 gives 30 and wraps to 0; a negative result also becomes 0.
    return next >= kLevelsPerCareer || next < 0 ? 0 : next;
}

std::string missionClockText(float seconds) {
    // With 59.5 seconds left this is 60.5, shown as 01:00:500.
    const double shown = static_cast<double>(seconds) + 1.0;
    const double minutes = std::floor(shown / 60.0);
    const double wholeSeconds = std::floor(std::fmod(shown, 60.0));
    // Truncated, so 0.9996 s never reads as a four-digit "1000".
    const double milliseconds = std::floor(std::fmod(shown, 1.0) * 1000.0);
    return formatPattern("{0:00}:{1:00}:{2:000}", {minutes, wholeSeconds, milliseconds});
}

}  // namespace ks
