/*
 * Pins down how instants are counted, stepped and written as text. A DateTime is a count of ticks,
 * ten million to the second, running from zero at 0001-01-01 to MaxTicks at the last tick of year
 * 9999. Civil fields go in through fromCivil, which refuses bad ones, while arithmetic and
 * fromTicks clamp to the ends of that range instead. The clock tests add an offset in minutes to
 * UTC, and the text tests send instants through the ISO and binary writers and parsers, where
 * unusable text gives an empty result rather than an error.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ks {
namespace {

// A rejected date is recorded as a failure but does not stop the test: the helper falls back to a
// default DateTime, which is tick 0, so the remaining checks still run.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int64_t sub = 0) {
    const auto value = DateTime::fromCivil(year, month, day, hour, minute, second, sub);
    EXPECT_TRUE(value.has_value()) << year << "-" << month << "-" << day;
    return value.value_or(DateTime());
}

TEST(DateTimeTest, CivilFieldsRoundTripAcrossTheWholeRange) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t sub;
    };
    // The rows sit on the edges of the calendar: the first and last valid tick, and 29 February in
    // 1600 and 2000, which are leap years because 400 divides them. The last field counts ticks
    // within the second, so it runs from 0 to 9'999'999.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},          {1, 12, 31, 23, 59, 59, 9'999'999}, {1600, 2, 29, 12, 0, 0, 0},
        {1900, 2, 28, 6, 7, 8, 1},      {1970, 1, 1, 0, 0, 0, 0},           {2000, 2, 29, 23, 59, 59, 0},
        {2024, 12, 31, 13, 14, 15, 50}, {2026, 3, 1, 0, 0, 0, 0},           {9999, 12, 31, 23, 59, 59, 9'999'999},
    };
    for (const auto& c : cases) {
        const DateTime value = at(c.year, c.month, c.day, c.hour, c.minute, c.second, c.sub);
        const CivilTime civil = value.civil();
        EXPECT_EQ(civil.year, c.year);
        EXPECT_EQ(civil.month, c.month);
        EXPECT_EQ(civil.day, c.day);
        EXPECT_EQ(civil.hour, c.hour);
        EXPECT_EQ(civil.minute, c.minute);
        EXPECT_EQ(civil.second, c.second);
        EXPECT_EQ(civil.subsecondTicks, c.sub);
    }
    // Both ends are inclusive. Without these absolute values, the round trip above would also pass
    // with a shifted starting point.
    EXPECT_EQ(at(1, 1, 1).ticks(), 0);
    EXPECT_EQ(at(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(at(9999, 12, 31, 23, 59, 59, 9'999'999).ticks(), DateTime::MaxTicks);
    // Consecutive days across a leap day and a year end are one day apart.
    EXPECT_EQ(at(2024, 3, 1).ticks() - at(2024, 2, 29).ticks(), DateTime::TicksPerDay);
    EXPECT_EQ(at(2025, 1, 1).ticks() - at(2024, 12, 31).ticks(), DateTime::TicksPerDay);
}

TEST(DateTimeTest, ImpossibleCivilFieldsAreRejected) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t sub;
    };
    // Each row breaks one field and leaves the others valid, so a missing check shows up on its
    // own. 1900 has no 29 February because 100 divides it and 400 does not. Second 60 is refused,
    // and so is a tick count of 10'000'000, which would be one whole second; neither is carried
    // over into the next field.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},   {2024, 13, 1, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},  {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, -1}, {2024, 1, 1, 0, 0, 0, 10'000'000},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.sub))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second << "+"
            << c.sub;
}

TEST(DateTimeTest, ArithmeticSaturatesAtTheEndsOfTheRange) {
    const DateTime start = at(2026, 12, 23, 10, 43, 7);
    EXPECT_EQ(start.addSeconds(3600).civil().hour, 11);
    EXPECT_EQ(start.addSeconds(-86400).civil().day, 22);
    EXPECT_EQ(start.addSeconds(0.5).civil().subsecondTicks, 5'000'000);
    // 90.25 seconds is 902'500'000 ticks, a whole number, so nothing is lost on the way back. The
    // result is the receiver minus the argument, which is why the next line expects a negative
    // value.
    EXPECT_DOUBLE_EQ(start.addSeconds(90.25).secondsSince(start), 90.25);
    EXPECT_DOUBLE_EQ(start.secondsSince(start.addSeconds(10)), -10.0);
    EXPECT_EQ(start.startOfDay(), at(2026, 12, 23));

    // 1e300 seconds does not fit into 64 bits, and converting such a double to an integer is
    // undefined in C++. The limit therefore has to be applied before the conversion.
    EXPECT_EQ(start.addSeconds(1e300).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(start.addSeconds(-1e300).ticks(), 0);
    // A plain signed addition would overflow here, so the sum cannot simply be computed first and
    // clamped afterwards.
    EXPECT_EQ(start.addTicks(INT64_MAX).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(start.addTicks(INT64_MIN).ticks(), 0);
    // NaN compares false with both limits and would slip through an ordinary range check; it has
    // to leave the instant unchanged.
    EXPECT_EQ(start.addSeconds(std::nan("")), start);
    EXPECT_EQ(DateTime::fromTicks(-5).ticks(), 0);
    EXPECT_EQ(DateTime::fromTicks(INT64_MAX).ticks(), DateTime::MaxTicks);
}

TEST(ClockTest, ManualClockGivesLocalTimeAsUtcPlusOffset) {
    // 23:30 UTC plus 90 minutes is 01:00 on the next day, so the offset must carry into the date.
    // With -300 minutes the same instant reads 18:30 on the same day.
    ManualClock clock(at(2026, 12, 23, 23, 30), 90);
    EXPECT_EQ(clock.localNow(), at(2026, 12, 24, 1, 0));
    clock.setOffsetMinutes(-300);
    EXPECT_EQ(clock.localNow(), at(2026, 12, 23, 18, 30));
    // Advancing moves the UTC instant, and the offset set above plays no part in it: 23:30 becomes
    // 23:31.
    clock.advanceSeconds(60);
    EXPECT_EQ(clock.utcNow(), at(2026, 12, 23, 23, 31));
    clock.setUtc(at(2000, 1, 1));
    EXPECT_EQ(clock.utcNow(), at(2000, 1, 1));
}

TEST(ClockTest, SystemClockIsPlausible) {
    const Clock& clock = systemClock();
    EXPECT_GE(clock.utcNow().civil().year, 2024);
    // The real clock can only be held to bounds. 23 * 60 + 59 is 1439 minutes, one short of the
    // +24:00 that parseIsoText refuses.
    EXPECT_LE(std::abs(clock.localOffsetMinutes()), 23 * 60 + 59);
}

TEST(IsoTextTest, WritesAndReadsBackExactly) {
    struct Case {
        DateTime local;
        int offsetMinutes;
        const char* text;
    };
    // A fraction is written only when the tick part is not zero, and then with seven digits: 1
    // becomes .0000001, and 1'234'500 keeps its trailing zeros as .1234500. A zero offset is
    // written as +00:00, not Z.
    const Case cases[] = {
        {at(2026, 12, 23, 10, 43, 7), 60, "2026-12-23T10:43:07+01:00"},
        {at(2026, 6, 1, 8, 0, 0), -330, "2026-06-01T08:00:00-05:30"},
        {at(1999, 12, 31, 23, 59, 59), 0, "1999-12-31T23:59:59+00:00"},
        {at(2024, 2, 29, 0, 0, 0, 1), 840, "2024-02-29T00:00:00.0000001+14:00"},
        {at(2024, 2, 29, 12, 0, 0, 1'234'500), -720, "2024-02-29T12:00:00.1234500-12:00"},
        {at(9999, 12, 31, 23, 59, 59, 9'999'999), 0, "9999-12-31T23:59:59.9999999+00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toIsoText(c.local, c.offsetMinutes), c.text);
        const auto parsed = parseIsoText(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->local(), c.local) << c.text;
        EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes) << c.text;
        // The offset is subtracted to reach UTC: 10:43:07 at +01:00 is 09:43:07 in UTC, 60
        // minutes' worth of ticks less.
        EXPECT_EQ(parsed->utc.ticks(), c.local.ticks() - c.offsetMinutes * DateTime::TicksPerMinute) << c.text;
        EXPECT_EQ(toIsoText(parsed->local(), parsed->offsetMinutes), c.text);
    }
}

TEST(IsoTextTest, ReadsOtherValidSpellings) {
    struct Case {
        const char* text;
        DateTime utc;
        int offsetMinutes;
    };
    // The reader takes more forms than the writer produces: lower-case letters, a space as
    // separator, an offset without a colon and fractions of other lengths. Digits beyond the
    // seventh are cut off, not rounded, so .123456789 gives 1'234'567 ticks. In the last row the
    // conversion to UTC goes back over midnight to 22 December.
    const Case cases[] = {
        {"2026-12-23T10:43:07Z", at(2026, 12, 23, 10, 43, 7), 0},
        {"2026-12-23t10:43:07z", at(2026, 12, 23, 10, 43, 7), 0},
        {"2026-12-23 10:43:07+0100", at(2026, 12, 23, 9, 43, 7), 60},
        {"2026-12-23T10:43:07.5+01:00", at(2026, 12, 23, 9, 43, 7, 5'000'000), 60},
        {"2026-12-23T10:43:07.123456789-00:00", at(2026, 12, 23, 10, 43, 7, 1'234'567), 0},
        {"2026-12-23T00:30:00+01:00", at(2026, 12, 22, 23, 30), 60},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIsoText(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->utc, c.utc) << c.text;
        EXPECT_EQ(parsed->offsetMinutes, c.offsetMinutes) << c.text;
    }
}

TEST(IsoTextTest, JunkCountsAsMissing) {
    const char* cases[] = {
        "",
        "junk",
        "2026-12-23",
        "2026-12-23T10:43:07",  // no offset: the instant would be a guess
        "2026-12-23T10:43+01:00",
        "2026-02-30T00:00:00Z",
        "2026-12-23T24:00:00Z",
        "2026-12-23T10:43:60Z",
        "2026-12-23T10:43:07+24:00",
        "2026-12-23T10:43:07+01:61",
        "2026-12-23T10:43:07+1:00",
        "2026-12-23T10:43:07.Z",
        "2026-12-23T10:43:07Zjunk",
        " 2026-12-23T10:43:07Z",
        "2026-12-23T10:43:07Z\n",
        "+2026-12-23T10:43:07Z",
        "0000-01-01T00:00:00Z",
        "0001-01-01T00:30:00+01:00",  // before the first instant in UTC
        "9999-12-31T23:30:00-01:00",  // after the last instant in UTC
        "2026-12-23T10:43:07.99999999999999999999999999999999+01:00x",
        "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x96-12-23T10:43:07Z",
    };
    for (const char* text : cases) EXPECT_FALSE(parseIsoText(text)) << '"' << text << '"';
    // A string_view that stops inside a valid text must not be read past its end.
    const std::string full = "2026-12-23T10:43:07+01:00";
    EXPECT_FALSE(parseIsoText(std::string_view(full).substr(0, full.size() - 1)));
    // The first 19 characters end right after the seconds. The offset still follows in memory, so
    // a parser that ignored the view's length would accept this one.
    EXPECT_FALSE(parseIsoText(std::string_view(full).substr(0, 19)));
}

TEST(BinaryTextTest, TopBitIsSetAndEveryInstantRoundTrips) {
    // With the top bit set, a signed 64-bit number starts at its minimum, so tick 0 prints as
    // INT64_MIN and tick 1 as one more. Adding INT64_MIN to a tick count, as done below, gives the
    // same bits because ticks are not negative.
    EXPECT_EQ(toBinaryText(DateTime()), "-9223372036854775808");
    EXPECT_EQ(toBinaryText(DateTime::fromTicks(1)), "-9223372036854775807");
    // 2026-12-23T09:43:07Z: ticks 639336157870000000 with the top bit set.
    EXPECT_EQ(toBinaryText(at(2026, 12, 23, 9, 43, 7)), std::to_string(INT64_MIN + 639336157870000000));
    for (const DateTime value : {DateTime(), at(1970, 1, 1), at(2026, 12, 23, 9, 43, 7, 1234567),
                                 DateTime::fromTicks(DateTime::MaxTicks)}) {
        const std::string text = toBinaryText(value);
        EXPECT_EQ(text.front(), '-');
        EXPECT_EQ(parseBinaryText(text), value) << text;
    }
}

TEST(BinaryTextTest, JunkCountsAsMissing) {
    // One tick past MaxTicks with the top bit set: a well-formed number whose instant lies outside
    // the range. The string has to outlive the array, which holds only its c_str pointer.
    const std::string beyondRange = std::to_string(INT64_MIN + DateTime::MaxTicks + 1);
    const char* cases[] = {
        "", "-", "junk", "12x", " -8588", "-8588 ", "+-1", "0x10", "1e5", "-1.5",
        "99999999999999999999", "-99999999999999999999", "-9223372036854775809", "9223372036854775808",
        "-1",  // both kind bits set
        beyondRange.c_str(),
    };
    for (const char* text : cases) EXPECT_FALSE(parseBinaryText(text)) << '"' << text << '"';
    // Values written without the kind bit, or with the UTC one, still name their instant.
    EXPECT_EQ(parseBinaryText("0"), DateTime());
    // Bit 62 is a marker and not part of the count, so this reads as 42 ticks.
    EXPECT_EQ(parseBinaryText(std::to_string((int64_t{1} << 62) + 42)), DateTime::fromTicks(42));
}

}  // namespace
}  // namespace ks
