#pragma once
// TimedUnlocks: vehicles 1, 2 and 3 of each kind become owned for free once 1, 14 and 30 whole
// days have passed since the player's first visit to the mode chooser or the garage. The first
// visit is stored once as the 64-bit date text under "sysString" and read through the engine's
// clock, so a test moves time by moving the clock.
#include <vector>

namespace ks {

class Clock;
class SettingsStore;

// Stores the first-visit moment unless one is stored already. A stored text that cannot be read
// counts as missing and is replaced (with a log line), or the vehicles would never unlock.
void saveEnergyRefillTime(SettingsStore& store, const Clock& clock);
// Seconds from the stored first visit to now: 0 when nothing readable is stored and never below
// 0 (a clock set back before the first visit).
double calculateTimeDifference(const SettingsStore& store, const Clock& clock);

// The per-frame check of the garage. The guards make each unlock happen once per showing of
// the screen; the ownership keys make it permanent.
class TimedUnlocks {
public:
    // Runs the three rows for the shown kind in order and returns the vehicles unlocked in this
    // frame (their keys already set and saved). Nothing happens in stunt, free ride or super
    // racing, nor when the kind has no ownership keys.
    std::vector<int> step(SettingsStore& store, const Clock& clock);

    // The elapsed time last read (seconds); 0 when the screen opens.
    double time_span = 0;
    bool check_time_1 = false, check_time_2 = false, check_time_3 = false;
    // Time left to the next unlock, when one is counting down.
    int day = 0, hours = 0, min = 0, sec = 0;

private:
    void refresh(const SettingsStore& store, const Clock& clock, int dueDay);
};

}  // namespace ks
