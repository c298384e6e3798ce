/*
 * Compares today's local date with a stored day of the month and fires an event when at least
 * seven days lie between them. The date arithmetic is kept in free functions without clock or
 * store access; the component supplies their input and writes back their decision.
 */
#include "game/promo/update_manager.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

// Century years are leap years only when divisible by 400: February has 29 days in 2000 and 2024
// but 28 in 1900.
int daysInMonth(int year, int month) {
    switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    default: return 31;
    }
}

WeeklyRefresh checkWeeklyRefresh(int day, int month, int year, bool checkedBefore, int storedDay) {
    WeeklyRefresh result;
    // With nothing to compare against, the first check only records today as the start of the week
    // and asks for no refresh.
    if (!checkedBefore) {
        result.firstCheck = true;
        result.storedDay = day;
        return result;
    }
    result.storedDay = storedDay;
    // A stored 40 counts as day 0, so the refresh comes once the day of the month reaches 7, and
    // today's day then replaces the broken value.
    if (storedDay < 0 || storedDay > 31) storedDay = 0;  // a broken value refreshes soon rather than never
    // Only the day of the month is kept, so a day before the stored one lies in the next month.
    const int previousMonth = month == 1 ? 12 : month - 1;
    const int previousYear = month == 1 ? year - 1 : year;
    // With 28 stored, 4 March 2023 gives 4 + 28 - 28 = 4 and waits; 7 March gives 7 and refreshes.
    // In January the days come from December of the year before.
    const int elapsed = day >= storedDay ? day - storedDay : day + daysInMonth(previousYear, previousMonth) - storedDay;
    if (elapsed > 6) {
        result.refresh = true;
        result.storedDay = day;
    }
    return result;
}

void UpdateManager::CheckForDayUpdate() {
    const CivilTime today = engine().clock().localNow().civil();
    date = today.day;
    month = today.month;
    SettingsStore& store = engine().store();
    const bool checkedBefore = store.hasKey(keys::DailyCounter);
    const WeeklyRefresh decision =
        checkWeeklyRefresh(date, month, today.year, checkedBefore, store.getInt(keys::weeklyUpdate, 0));
    // The presence of the counter key is what marks a first check as done, so it has to be written
    // here, even as 0.
    if (decision.firstCheck) {
        store.setInt(keys::DailyCounter, 0);
        store.setInt(keys::weeklyUpdate, decision.storedDay);
        return;
    }
    if (!decision.refresh) return;
    Log::info("UpdateManager: the promotion archive is a week old; fetching it again");
    redownload.invoke();
    const int counter = store.getInt(keys::DailyCounter, 0);
    // The counter runs from 0 to 6 and wraps, so 6 is followed by 0. Adding 7 before the second
    // remainder keeps a negative stored value in range: -1 also gives 0.
    store.setInt(keys::DailyCounter, ((counter % 7) + 7 + 1) % 7);
    store.setInt(keys::weeklyUpdate, decision.storedDay);
    store.save();
}

KS_REGISTER_COMPONENT(UpdateManager) {
    type.field("redownload", &UpdateManager::redownload)
        .field("date", &UpdateManager::date)
        .field("month", &UpdateManager::month)
        .op("CheckForDayUpdate", &UpdateManager::CheckForDayUpdate);
}

}  // namespace ks
