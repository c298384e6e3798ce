#pragma once
// Points in time, the injectable clock, and the two date-time texts the settings store keeps.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ks {

// The civil fields of a DateTime, read back in the proleptic Gregorian calendar.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t subsecondTicks = 0;  // 0 .. 9'999'999, in 100 ns ticks
};

// A point in time as a count of 100 ns ticks since 0001-01-01 00:00:00, limited to the years
// 1 to 9999. Whether it means UTC or local time is up to the holder; the store's texts pin it.
class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00, the start of the system clock's count.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    // Builds a DateTime from a tick count; counts outside the range are clamped into it.
    static constexpr DateTime fromTicks(int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks));
    }
    // Builds a DateTime from civil fields; returns nullopt when a field is out of range
    // (month 13, 30 February, hour 24, second 60, year 0 or 10000, ...).
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             int64_t subsecondTicks = 0);

    // Returns the tick count since 0001-01-01 00:00:00.
    constexpr int64_t ticks() const { return tickCount; }
    // Returns the calendar date and time of day.
    CivilTime civil() const;
    // Returns midnight at the start of the same day.
    DateTime startOfDay() const { return DateTime(tickCount - tickCount % TicksPerDay); }

    // Returns this instant moved by a number of seconds (negative moves back); saturates at the
    // ends of the range and ignores a non-finite amount.
    DateTime addSeconds(double seconds) const;
    // Returns this instant moved by a number of ticks, saturating at the ends of the range.
    DateTime addTicks(int64_t ticks) const;
    // Returns this instant minus the other one, in seconds (negative when other is later).
    double secondsSince(DateTime other) const {
        return static_cast<double>(tickCount - other.tickCount) / TicksPerSecond;
    }

    // Instants compare in time order.
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(int64_t ticks) : tickCount(ticks) {}
    int64_t tickCount = 0;
};

// The one service the game asks for "now". Inject a ManualClock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Returns the current UTC instant.
    virtual DateTime utcNow() const = 0;
    // Returns the local time zone's current offset from UTC in minutes (east is positive).
    virtual int localOffsetMinutes() const = 0;
    // Returns the current local time: UTC now plus the local offset.
    DateTime localNow() const { return utcNow().addTicks(localOffsetMinutes() * DateTime::TicksPerMinute); }
};

// The operating system's real time and time zone.
class SystemClock final : public Clock {
public:
    // Returns the system's current UTC time.
    DateTime utcNow() const override;
    // Returns the system time zone's offset now, daylight saving included.
    int localOffsetMinutes() const override;
};

// Returns a process-wide SystemClock for code that has no clock injected.
Clock& systemClock();

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    // Starts at the given UTC instant and offset.
    explicit ManualClock(DateTime utc = {}, int offsetMinutes = 0) : now(utc), offset(offsetMinutes) {}
    // Returns the instant last set.
    DateTime utcNow() const override { return now; }
    // Returns the offset last set.
    int localOffsetMinutes() const override { return offset; }
    // Sets the current UTC instant.
    void setUtc(DateTime utc) { now = utc; }
    // Sets the local offset in minutes.
    void setOffsetMinutes(int minutes) { offset = minutes; }
    // Moves the clock forward (or back, when negative) by a number of seconds.
    void advanceSeconds(double seconds) { now = now.addSeconds(seconds); }

private:
    DateTime now;
    int offset;
};

// A date-time text read back: the instant it names and the offset it was written with.
struct ParsedDate {
    DateTime utc;
    int offsetMinutes = 0;
    // Returns the local time the text showed.
    DateTime local() const { return utc.addTicks(offsetMinutes * DateTime::TicksPerMinute); }
};

// Writes a local time with its offset as ISO 8601, e.g. "2026-12-23T10:43:07+01:00". Whole
// seconds are written without a fraction, any other instant with seven fraction digits, so the
// text names the instant exactly. The offset is clamped to +-23:59.
std::string toIsoText(DateTime local, int offsetMinutes);
// Reads an ISO 8601 date-time with an offset ("Z", "+01:00" or "+0100"; a fraction of any length,
// kept to 100 ns). Returns nullopt for anything else, including a UTC instant outside the range.
std::optional<ParsedDate> parseIsoText(std::string_view text);

// Writes the 64-bit form: the UTC tick count in the low 62 bits with the top bit set, as signed
// decimal (so the text is negative).
std::string toBinaryText(DateTime utc);
// Reads the 64-bit form back. Returns nullopt for text that is not a whole 64-bit decimal, for a
// tick count outside the range, and for the kind bits both set.
std::optional<DateTime> parseBinaryText(std::string_view text);

}  // namespace ks
