/*
 * Pins down random draws and number formatting by exact results. Apart from one test that uses a
 * default Random, the random tests seed their own generator, so their draws repeat from run to
 * run. The formatting tests are tables whose rows go through formatNumber, roundHalfAwayFromZero
 * or formatPattern and are compared with the expected result. The last test also counts warnings
 * through LogCapture, and its outcome depends on which patterns the process has already warned
 * about.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace ks {
namespace {

TEST(RandomTest, ASeedReplaysTheSameDrawsOnEveryPlatform) {
    // Pinned outputs of xoshiro256** seeded by SplitMix64 (checked against the reference
    // algorithms): a replay recorded on one machine must draw the same on every other.
    Random random(12345);
    const uint64_t first = random.next();
    const uint64_t second = random.next();
    EXPECT_EQ(first, 13720838825685603483ULL);
    EXPECT_EQ(second, 2398916695208396998ULL);
    // Pins the mapping into a range as well as the generator: the first draw divided by 2^64 is
    // about 0.7438, which scaled by 1000 gives 743, while the remainder by 1000 would be 483.
    EXPECT_EQ(Random(12345).range(0, 1000), 743);

    // Two draws have already been taken, so seeding must reset the whole state, not just mix in
    // the seed.
    random.seed(12345);
    EXPECT_EQ(random.next(), first);
    EXPECT_NE(Random(12346).next(), first);
}

TEST(RandomTest, IntegerDrawsStayInsideAndExcludeTheUpperBound) {
    struct Case {
        int min, max;
    };
    // The last two rows sit at the ends of int, where careless bound arithmetic overflows.
    // {INT_MAX - 2, INT_MAX} may yield only INT_MAX - 2 and INT_MAX - 1.
    const Case cases[] = {{-3, 3}, {0, 2}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random random(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // Bounds checks alone would pass for a generator stuck on one value. {-3, 3} must produce
        // all six values from -3 to 2, and 2000 draws make a miss practically impossible.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << "every value in [" << c.min << ", " << c.max << ")";
    }
    // This span is 2^32 - 1, too wide for an int, so a signed max - min would overflow.
    for (int i = 0; i < 2000; ++i) {
        const int value = random.range(INT_MIN, INT_MAX);
        ASSERT_NE(value, INT_MAX);
    }
}

TEST(RandomTest, EmptyOrInvertedIntegerRangesReturnTheLowerBound) {
    struct Case {
        int min, max;
    };
    // {0, 1} is neither empty nor inverted, but 0 is its only value, so the same expectation
    // holds. {INT_MAX, INT_MIN} overflows if the bounds are subtracted before they are compared.
    const Case cases[] = {{5, 5}, {5, 3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, {0, 1}};
    Random random;
    for (const auto& c : cases) EXPECT_EQ(random.range(c.min, c.max), c.min) << c.min << ", " << c.max;
}

TEST(RandomTest, RealDrawsIncludeBothBounds) {
    Random random(3);
    const float low = 1.0f;
    const float high = std::nextafter(1.0f, 2.0f);  // only two floats in the range
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        const float value = random.range(low, high);
        ASSERT_TRUE(value == low || value == high) << value;
        seen.insert(value);
    }
    // Unlike the integer overload, the float one can return its upper bound.
    EXPECT_EQ(seen.size(), 2u);

    // Equal, inverted and NaN bounds all fall back to the first argument.
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.range(3.0f, -3.0f), 3.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(random.range(1.0f, nan), 1.0f);
    for (int i = 0; i < 1000; ++i) {
        // The width here is twice the largest float, so computing max - min in float would give
        // infinity.
        const float wide = random.range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        ASSERT_TRUE(std::isfinite(wide));
        const float unit = random.value01();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(RandomTest, ChanceHonoursItsEdges) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        // Zero must fail on every draw, including a draw of exactly 0, and NaN counts as no chance
        // at all.
        ASSERT_FALSE(random.chance(0.0f));
        ASSERT_FALSE(random.chance(-1.0f));
        ASSERT_FALSE(random.chance(std::numeric_limits<float>::quiet_NaN()));
        ASSERT_TRUE(random.chance(1.0f));
        ASSERT_TRUE(random.chance(2.0f));
        hits += random.chance(0.25f) ? 1 : 0;
    }
    // 10000 draws at 0.25 average 2500 hits with a standard deviation of about 43, so 200 is a
    // wide margin.
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(FormatTest, NumbersFollowTheirPattern) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // A 0 forces a digit and a # shows one only when needed, though a # after a 0 in the integer
    // part is forced too ("0#" turns 5 into "05"). Rounding may widen the number past its pattern,
    // as 99.5 with "00" becomes "100". The minus sign goes before literal text, and NaN and the
    // infinities ignore the pattern.
    const Case cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.5, "0", "4"},
        {0.5, "0", "1"},
        {2.4999, "0", "2"},
        {-0.4, "0", "0"},  // no "-0" on screen
        {-0.0, "0", "0"},
        {7, "00", "07"},
        {123, "00", "123"},
        {0, "000", "000"},
        {99.5, "00", "100"},
        {1.25, "0.0", "1.3"},
        {-1.25, "0.0", "-1.3"},
        {2.675, "0.00", "2.68"},  // binary 2.67499999...; players read 2.675
        {9.96, "0.0", "10.0"},
        {0.05, "0.0", "0.1"},
        {12, "0.0", "12.0"},
        {1.5, "#.##", "1.5"},
        {12, "0.##", "12"},
        {0.5, "#.0", ".5"},
        {5, "#0", "5"},
        {5, "0#", "05"},
        {1234567.891, "0", "1234568"},
        {1e20, "0", "100000000000000000000"},
        {1e-7, "0.00", "0.00"},
        {42, "0 km/h", "42 km/h"},
        {-3, "x0", "-x3"},
        {5, "", "5"},
        {0.1, "", "0.1"},
        {5, "none", "none"},
        {std::nan(""), "0", "NaN"},
        {INFINITY, "0", "Infinity"},
        {-INFINITY, "00", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << '"';
}

TEST(FormatTest, RoundHalfAwayFromZero) {
    struct Case {
        double value;
        long long expected;
    };
    // 0.49999999999999994 rules out floor(x + 0.5), because that sum rounds up to 1.0 in a double.
    // Values beyond long long clamp to its limits, since a plain cast would be undefined
    // behaviour, and NaN gives 0.
    const Case cases[] = {
        {2.5, 3},         {-2.5, -3},        {0.5, 1},           {-0.5, -1},         {1.4999999999999998, 1},
        {0.49999999999999994, 0}, {4e18, 4'000'000'000'000'000'000}, {1e300, LLONG_MAX}, {-1e300, LLONG_MIN},
        {std::nan(""), 0}, {INFINITY, LLONG_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfAwayFromZero(c.value), c.expected) << c.value;
}

TEST(FormatTest, CompositePatterns) {
    struct Case {
        const char* pattern;
        // An initializer_list does not own its numbers. They live as long as the cases array
        // initialised below, so a Case must not be filled from a temporary list and used later.
        std::initializer_list<double> args;
        const char* expected;
    };
    // A placeholder is {index,width:pattern}. A positive width pads on the left and a negative one
    // on the right, so 7 gives "   7" for {0,4} and "07  " for {0,-4:00}. Doubled braces stand for
    // literal ones.
    const Case cases[] = {
        {"{0:00}:{1:00}:{2:000}", {1, 5, 42}, "01:05:042"},
        {"{0}", {3}, "3"},
        {"{0}", {2.5}, "2.5"},
        {"Lap {0}/{1}", {2, 3}, "Lap 2/3"},
        {"{1}{0}{1}", {1, 2}, "212"},
        {"{0:0.0} s", {2.25}, "2.3 s"},
        {"{0,4}|{0,-4:00}|", {7}, "   7|07  |"},
        {"{{0}} }}", {1}, "{0} }"},
        {"no placeholders", {}, "no placeholders"},
        {"", {1}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPattern(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatTest, BadPlaceholdersAreLeftAsWrittenAndWarnOnce) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Each row is formatted with the single argument 9, so index 1 is already out of range. A bad
    // placeholder does not spoil a good one beside it: "time {0} {3}" still fills in the 9.
    const Case cases[] = {
        {"{1}", "{1}"},
        {"time {0} {3}", "time 9 {3}"},
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"{-1}", "{-1}"},
        {"{0,}", "{0,}"},
        {"{0;00}", "{0;00}"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"open {0", "open {0"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(formatPattern(c.pattern, {9}), c.expected) << c.pattern;
        EXPECT_EQ(formatPattern(c.pattern, {9}), c.expected) << c.pattern;
        // At most one rather than exactly one: when the tests are repeated in one process, the
        // pattern may have been warned about before and then logs nothing.
        EXPECT_LE(log.warnings().size(), 1u) << "a HUD formatting every frame must not flood the log: " << c.pattern;
    }
    // The warning memory lives as long as the process, so a pattern never seen before shows it.
    static int run = 0;
    // The counter gives every repeat in the same process a new text, "{7} run 1" and then "{7} run
    // 2", so exactly one warning can be demanded. Index 7 has no argument, so the text must come
    // back unchanged.
    const std::string fresh = "{7} run " + std::to_string(++run);
    LogCapture log;
    EXPECT_EQ(formatPattern(fresh, {1}), fresh);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find(fresh), std::string::npos);
}

}  // namespace
}  // namespace ks
