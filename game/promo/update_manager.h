#pragma once
// UpdateManager: decides, once per start, whether the cached promotion archive is a week old and
// fires `redownload` when it is. It remembers only the day of the month of the last refresh
// ("weeklyUpdate") and the number of refreshes ("DailyCounter"); across a month end the days of
// the previous month are counted in, so a refresh late in a month is followed by one early in
// the next instead of none for ever.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

struct WeeklyRefresh {
    bool refresh = false;
    bool firstCheck = false;
    int storedDay = 0;  // what "weeklyUpdate" holds afterwards
};

// The days in a month (1..12) of a year.
int daysInMonth(int year, int month);
// The check for today (day, month, year) given the stored day of the last refresh (or none).
WeeklyRefresh checkWeeklyRefresh(int day, int month, int year, bool checkedBefore, int storedDay);

class UpdateManager : public Component {
public:
    // Reads today's local date and the stored day, fires `redownload` when a week has passed.
    void CheckForDayUpdate();

    EventList redownload;
    int date = 0;
    int month = 0;
};

}  // namespace ks
