/*
 * Measures the time since a stored first visit and gives vehicles away once enough whole days have
 * passed. saveEnergyRefillTime must have stored that moment first, since without it the elapsed
 * time stays 0 and nothing unlocks. After that, step runs once a frame, works from the last
 * elapsed time read and writes the ownership keys.
 */
#include "game/menus/garage/timed_unlocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"

namespace ks {

namespace {
constexpr double kSecondsPerDay = 86'400.0;
}  // namespace

void saveEnergyRefillTime(SettingsStore& store, const Clock& clock) {
    if (store.hasKey(keys::sysString)) {
        // A readable date is left alone, so later visits do not restart the count.
        if (parseBinaryText(store.getString(keys::sysString))) return;
        Log::warningf("sysString \"", store.getString(keys::sysString),
                      "\" is not a stored date; the first visit counts from now");
    }
    store.setString(keys::sysString, toBinaryText(clock.utcNow()));
    store.save();
}

double calculateTimeDifference(const SettingsStore& store, const Clock& clock) {
    if (!store.hasKey(keys::sysString)) return 0;
    const auto firstVisit = parseBinaryText(store.getString(keys::sysString));
    if (!firstVisit) return 0;
    // Both moments are read with the current offset, so the difference is the UTC one.
    return std::max(0.0, clock.utcNow().secondsSince(*firstVisit));
}

void TimedUnlocks::refresh(const SettingsStore& store, const Clock& clock, int dueDay) {
    time_span = calculateTimeDifference(store, clock);
    const double left = std::max(0.0, dueDay * kSecondsPerDay - time_span);
    // The cast drops the fraction of a second before the split. One hour into a one-day wait
    // leaves 82,800 seconds, shown as 0 days, 23 hours, 0 minutes and 0 seconds.
    const auto whole = static_cast<long long>(left);
    day = static_cast<int>(whole / 86'400);
    hours = static_cast<int>(whole / 3'600 % 24);
    min = static_cast<int>(whole / 60 % 60);
    sec = static_cast<int>(whole % 60);
}

std::vector<int> TimedUnlocks::step(SettingsStore& store, const Clock& clock) {
    std::vector<int> unlocked;
    if (!garageTimedUnlocksRun(store)) return unlocked;
    const std::string kind = store.getString(keys::vehicleSelection);
    if (kind != vehicle_kind::Bike && kind != vehicle_kind::Atv) return unlocked;
    const bool quadBike = kind == vehicle_kind::Atv;
    auto key = [quadBike](int v) { return quadBike ? keys::unlockATVQuadBike(v) : keys::unlockBike(v); };
    // Reads time_span at each call, so a row sees what an earlier row's refresh has just stored.
    auto days = [this] { return static_cast<long long>(std::floor(time_span / kSecondsPerDay)); };
    auto unlock = [&](int v) {
        store.setInt(key(v), 1);
        unlocked.push_back(v);
    };

    if (store.getInt(key(1)) == 0) {
        if (days() < 1) refresh(store, clock, 1);
        else if (!check_time_1) check_time_1 = true, unlock(1);
    }
    // Whole days are compared, so "above 13" means at least 14 days. time_span starts at 0, so
    // with vehicle 1 owned and 20 days gone, the first frame only reads the clock here and the
    // next one unlocks.
    if (store.getInt(key(2)) == 0) {
        if (days() > 13) {
            if (!check_time_2) check_time_2 = true, unlock(2);
        } else if (days() <= 4) {
            refresh(store, clock, 13);
        }
    }
    if (store.getInt(key(3)) == 0) {
        if (days() > 29) {
            if (!check_time_3) check_time_3 = true, unlock(3);
        } else if (days() <= 6) {
            refresh(store, clock, 29);
        }
    }
    // Frames that unlock nothing skip the commit, and several unlocks in one frame share a single
    // one.
    if (!unlocked.empty()) store.save();
    return unlocked;
}

}  // namespace ks
