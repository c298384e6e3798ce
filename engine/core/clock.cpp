/*
 * Converts points in time between tick counts, calendar fields and two text forms. A tick is 100
 * ns, counted from 0001-01-01 up to the end of year 9999. The calendar work goes through a day
 * number relative to 1970, which daysFromCivil and civilFromDays translate in both directions, and
 * FirstDay shifts it to the tick origin. The parsers return an empty optional for bad input, while
 * adding time stops at the ends of the range.
 */
#include "engine/core/clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace ks {
namespace {

// Day counts relative to 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's
// algorithms), which stay exact over the whole 1..9999 range.
constexpr int64_t daysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March here, so a leap day falls at the end of its year and January
    // and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Rounds down for negative years too, which keeps yearOfEra within 0..399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // The fraction yields the days before each month, counted from March: 0 for March, 31 for
    // April, 61 for May.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

constexpr CivilDate civilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters only
    // on the era's final day, 146096, which would otherwise come out as year 400 instead of 399.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of daysFromCivil: day 306 gives 1532 / 153 = 10, which is January,
    // and the day below becomes 306 - 306 + 1 = 1.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr int64_t FirstDay = daysFromCivil(1, 1, 1);
// These stop the build if the DateTime constants ever disagree with the calendar functions.
static_assert(-FirstDay * DateTime::TicksPerDay == DateTime::UnixEpochTicks);
static_assert((daysFromCivil(10000, 1, 1) - FirstDay) * DateTime::TicksPerDay - 1 == DateTime::MaxTicks);

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1..12, as it indexes the table; fromCivil checks it first.
constexpr int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

constexpr int MaxOffsetMinutes = 23 * 60 + 59;
// The top two bits of the binary form are free for a kind because MaxTicks is below 2^62.
constexpr uint64_t KindMask = uint64_t{3} << 62;
constexpr uint64_t LocalKindBit = uint64_t{1} << 63;

// A small cursor over the text; every read checks the bounds so junk can never run past the end.
struct TextReader {
    std::string_view text;
    size_t position = 0;

    bool atEnd() const { return position >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[position]; }
    bool accept(char c) {
        if (atEnd() || text[position] != c) return false;
        ++position;
        return true;
    }
    // Reads exactly `count` decimal digits.
    std::optional<int> digits(int count) {
        // On failure the digits already read stay consumed, so a caller has to give up rather than
        // try another reading.
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = peek();
            if (atEnd() || c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            ++position;
        }
        return value;
    }
};

}  // namespace

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int64_t subsecondTicks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (subsecondTicks < 0 || subsecondTicks >= TicksPerSecond) return std::nullopt;
    const int64_t days = daysFromCivil(year, month, day) - FirstDay;
    const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond + subsecondTicks);
}

CivilTime DateTime::civil() const {
    const int64_t days = tickCount / TicksPerDay;
    const int64_t ticksOfDay = tickCount % TicksPerDay;
    const CivilDate date = civilFromDays(days + FirstDay);
    const int64_t secondsOfDay = ticksOfDay / TicksPerSecond;
    CivilTime out;
    out.year = static_cast<int>(date.year);
    out.month = date.month;
    out.day = date.day;
    out.hour = static_cast<int>(secondsOfDay / 3600);
    out.minute = static_cast<int>(secondsOfDay / 60 % 60);
    out.second = static_cast<int>(secondsOfDay % 60);
    out.subsecondTicks = ticksOfDay % TicksPerSecond;
    return out;
}

DateTime DateTime::addSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    // Rounds to the nearest tick, as a cast alone would cut off a product that lands just below a
    // whole number.
    const double ticks = std::round(seconds * TicksPerSecond);
    // Anything beyond the whole range saturates; inside it the double converts exactly enough.
    if (ticks >= static_cast<double>(MaxTicks)) return addTicks(MaxTicks);
    if (ticks <= -static_cast<double>(MaxTicks)) return addTicks(-MaxTicks);
    // The comparisons above also protect this cast, which is undefined for a double outside the
    // int64_t range.
    return addTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::addTicks(int64_t ticks) const {
    // Both operands lie within +-MaxTicks, far from the int64 limits, so the sum cannot overflow.
    if (ticks > MaxTicks) ticks = MaxTicks;
    if (ticks < -MaxTicks) ticks = -MaxTicks;
    return fromTicks(tickCount + ticks);
}

DateTime SystemClock::utcNow() const {
    using namespace std::chrono;
    // The type is written out in full because the variable being declared already hides the name
    // nanoseconds here.
    const int64_t nanoseconds = duration_cast<std::chrono::nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::fromTicks(DateTime::UnixEpochTicks + nanoseconds / 100);
}

int SystemClock::localOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_gmtoff holds seconds east of UTC, daylight saving included: 19800 gives 330 minutes. If
    // the conversion fails, the offset is that of UTC.
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

// The time must already be local: the offset is only appended, not added. parseIsoText returns
// UTC, so its result needs the offset added before it is written again.
std::string toIsoText(DateTime local, int offsetMinutes) {
    if (offsetMinutes > MaxOffsetMinutes) offsetMinutes = MaxOffsetMinutes;
    if (offsetMinutes < -MaxOffsetMinutes) offsetMinutes = -MaxOffsetMinutes;
    const CivilTime c = local.civil();
    char buffer[48];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month,
                               c.day, c.hour, c.minute, c.second);
    if (c.subsecondTicks != 0)
        length += std::snprintf(buffer + length, sizeof buffer - length, ".%07lld",
                                static_cast<long long>(c.subsecondTicks));
    // The sign is printed separately because the hour part can be zero: -30 / 60 is 0, yet the
    // text must read "-00:30".
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buffer + length, sizeof buffer - length, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                  magnitude / 60, magnitude % 60);
    return buffer;
}

std::optional<ParsedDate> parseIsoText(std::string_view text) {
    TextReader in{text};
    const auto year = in.digits(4);
    if (!year || !in.accept('-')) return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.accept('-')) return std::nullopt;
    const auto day = in.digits(2);
    if (!day || !(in.accept('T') || in.accept('t') || in.accept(' '))) return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || !in.accept(':')) return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute || !in.accept(':')) return std::nullopt;
    const auto second = in.digits(2);
    if (!second) return std::nullopt;

    int64_t fraction = 0;
    if (in.accept('.')) {
        // Any number of digits is valid ISO 8601; the ones past 100 ns are dropped.
        int count = 0;
        while (!in.atEnd() && in.peek() >= '0' && in.peek() <= '9') {
            if (count < 7) fraction = fraction * 10 + (in.peek() - '0');
            ++count;
            ++in.position;
        }
        if (count == 0) return std::nullopt;
        // Pads short fractions to seven digits, so ".5" becomes 5000000 ticks, half a second.
        for (int i = count; i < 7; ++i) fraction *= 10;
    }

    int offsetMinutes = 0;
    if (!in.accept('Z') && !in.accept('z')) {
        // Has to be read before accept moves past the sign.
        const bool negative = in.peek() == '-';
        if (!in.accept('+') && !in.accept('-')) return std::nullopt;
        const auto offsetHours = in.digits(2);
        if (!offsetHours) return std::nullopt;
        // The colon is optional: "+05:30" and "+0530" both give 330.
        in.accept(':');
        const auto offsetRest = in.digits(2);
        if (!offsetRest || *offsetHours > 23 || *offsetRest > 59) return std::nullopt;
        offsetMinutes = (*offsetHours * 60 + *offsetRest) * (negative ? -1 : 1);
    }
    if (!in.atEnd()) return std::nullopt;

    // The fields have only been checked for digit count so far; this rejects values such as 30
    // February or second 60.
    const auto local = DateTime::fromCivil(*year, *month, *day, *hour, *minute, *second, fraction);
    if (!local) return std::nullopt;
    // Local time is UTC plus the offset, so 12:00+02:00 becomes 10:00 UTC.
    const int64_t utcTicks = local->ticks() - int64_t{offsetMinutes} * DateTime::TicksPerMinute;
    // A valid local time can leave the range here: 0001-01-01T00:00:00+01:00 lies an hour before
    // tick 0.
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) return std::nullopt;
    return ParsedDate{DateTime::fromTicks(utcTicks), offsetMinutes};
}

std::string toBinaryText(DateTime utc) {
    // Bit 63 is the sign bit, so the printed number is always negative.
    const uint64_t bits = static_cast<uint64_t>(utc.ticks()) | LocalKindBit;
    // Two's complement reinterpretation, well defined since C++20.
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<DateTime> parseBinaryText(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus or spaces, and comparing last with end
    // rejects trailing characters.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    const uint64_t bits = static_cast<uint64_t>(value);
    // The other three kinds are accepted and then masked off, so the result does not tell which
    // one the text carried.
    if ((bits & KindMask) == KindMask) return std::nullopt;
    const int64_t ticks = static_cast<int64_t>(bits & ~KindMask);
    if (ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime::fromTicks(ticks);
}

}  // namespace ks
