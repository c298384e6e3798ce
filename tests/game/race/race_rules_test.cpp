/*
 * Checks the race rules as plain functions, without an engine or a scene. Rules with fixed answers
 * are compared with tables of cases. Rules that draw random numbers are called thousands of times
 * with a fixed seed and checked against their bounds, so a failing run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/race/race_rules.h"
#include "game/race/time_manager.h"

namespace ks::test {
namespace {

// The rows fit this order of decisions. With fewer than two finishers ahead the player wins. With
// every opponent home the player loses. In between the live place decides, and being last or
// beyond the field loses. So {2, 3, 4} is a win and {2, 4, 4} a loss.
TEST(RaceRules, LapOutcomeTable) {
    struct Case {
        int finishedBefore, livePlace, racers;
        RaceOutcome expected;
    };
    const Case cases[] = {
        {0, 4, 4, RaceOutcome::Won},  // no one home yet: a win even when ranked last
        {1, 4, 4, RaceOutcome::Won},  // place 2 wins whatever the live ranking says
        {2, 4, 4, RaceOutcome::Lost},  // two home and live last: lost
        {2, 3, 4, RaceOutcome::Won},  // two home but not last: won
        {3, 4, 4, RaceOutcome::Lost},
        {3, 1, 4, RaceOutcome::Lost},  // every opponent home: last, whatever the live ranking says
        {2, 1, 4, RaceOutcome::Won},  // place 3 of 4 wins while the live place is not last
        {2, 5, 4, RaceOutcome::Lost},  // a place beyond the field still ends the race
    };
    for (const auto& c : cases)
        EXPECT_EQ(lapOutcome(c.finishedBefore, c.livePlace, c.racers), c.expected)
            << c.finishedBefore << " home, live " << c.livePlace << "/" << c.racers;
}

TEST(RaceRules, PrizesStayWithinTheirPlaceBoundsAndNeverReachTheUpperBound) {
    // The seed matters for the last check in the loop. The widest ranges hold 1500 values, and
    // 4000 draws can miss the top one, so another seed or another number of draws may fail there.
    Random random(7);
    const std::pair<int, int> bounds[] = {{3500, 5000}, {2500, 4000}, {2500, 3000}, {2000, 2500}, {1500, 2000}};
    for (int place = 1; place <= 5; ++place) {
        // low starts above and high below every possible prize, so the first draw replaces both.
        int low = 1 << 30, high = 0;
        for (int n = 0; n < 4000; ++n) {
            const int prize = drawPrize(random, place);
            low = std::min(low, prize);
            high = std::max(high, prize);
        }
        EXPECT_GE(low, bounds[place - 1].first) << "place " << place;
        EXPECT_LT(high, bounds[place - 1].second) << "place " << place;
        EXPECT_EQ(high, bounds[place - 1].second - 1) << "the range is used up to its last value";
    }
    // Places outside 1 to 5 pay nothing instead of reading past the table of prizes.
    EXPECT_EQ(drawPrize(random, 6), 0);
    EXPECT_EQ(drawPrize(random, 0), 0);
}

// The suffix goes by the whole number and not by its last digit, so 21 takes th, as 11 does.
TEST(RaceRules, PlaceSuffixes) {
    const std::pair<int, const char*> cases[] = {
        {1, "st POSITION"}, {2, "nd POSITION"}, {3, "rd POSITION"}, {4, "th POSITION"}, {11, "th POSITION"}, {21, "th POSITION"}};
    for (const auto& [place, suffix] : cases) EXPECT_EQ(placeSuffix(place), suffix) << place;
}

TEST(RaceRules, SuperGroupDrawNeverHasAnEmptyRange) {
    struct Case {
        int level, count, bound;
    };
    // In each row the bound stays within the count: level 4 gives 6 out of 10, but 4 out of 4 and
    // 3 out of 3. It is 0 only where the count is 0, and level 0 still gives 1.
    const Case cases[] = {{4, 10, 6}, {5, 10, 10}, {0, 5, 1}, {4, 4, 4}, {4, 3, 3}, {7, 3, 3}, {2, 0, 0}, {30, 6, 6}};
    for (const auto& c : cases) EXPECT_EQ(superGroupDrawBound(c.level, c.count), c.bound) << c.level << "/" << c.count;
}

TEST(RaceRules, OpponentStrengthDrawsStayWithinTheirBounds) {
    Random random(3);
    // The bike bounds below follow from these values. Engine power 200 gives opponents 170 to 190,
    // that is 30 to 10 less, and speed limit 160 gives 150 to 155. The shift power of 131 is taken
    // over unchanged.
    const PlayerStrength p{200, 131, 160};
    for (int n = 0; n < 2000; ++n) {
        const OpponentStrength quad = drawOpponentStrength(random, true, p);
        EXPECT_GE(quad.enginePower, 50);
        EXPECT_LE(quad.enginePower, 53);
        EXPECT_GE(quad.shiftPower, 120);
        EXPECT_LE(quad.shiftPower, 134);
        EXPECT_GE(quad.forwardSpeedLimit, 40);
        EXPECT_LE(quad.forwardSpeedLimit, 54);
        // The cast cuts off a fraction, so the two sides are equal only for a whole number.
        EXPECT_EQ(quad.enginePower, static_cast<int>(quad.enginePower)) << "quad-bike races draw whole numbers";
        const OpponentStrength bike = drawOpponentStrength(random, false, p);
        EXPECT_GE(bike.enginePower, 170);
        EXPECT_LE(bike.enginePower, 190);
        EXPECT_EQ(bike.shiftPower, 131);
        EXPECT_GE(bike.forwardSpeedLimit, 150);
        EXPECT_LE(bike.forwardSpeedLimit, 155);

        // The last argument picks the setting: 0 is engine power, 1 shift power and 2 the speed
        // limit. Weakened bikes lie lower than a normal draw, with engine power 120 to 140 instead
        // of 170 to 190, while shift power again stays at 131.
        const float weakQuad[] = {drawWeakenedSetting(random, true, p, 0), drawWeakenedSetting(random, true, p, 1),
                                  drawWeakenedSetting(random, true, p, 2)};
        EXPECT_TRUE(weakQuad[0] >= 50 && weakQuad[0] <= 59);
        EXPECT_TRUE(weakQuad[1] >= 120 && weakQuad[1] <= 129);
        EXPECT_TRUE(weakQuad[2] >= 40 && weakQuad[2] <= 53);
        const float weakBike[] = {drawWeakenedSetting(random, false, p, 0), drawWeakenedSetting(random, false, p, 1),
                                  drawWeakenedSetting(random, false, p, 2)};
        EXPECT_TRUE(weakBike[0] >= 120 && weakBike[0] <= 140);
        EXPECT_EQ(weakBike[1], 131);
        EXPECT_TRUE(weakBike[2] >= 110 && weakBike[2] <= 130);
    }
}

// Minutes and seconds are padded to two digits each: 67 s is one minute and 7 s, so 01:07. The
// rows 59 and 60 cover the step to the next minute.
TEST(RaceRules, ClockText) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {67, "01:07"}, {3599, "59:59"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(TimeManager::clockText(s), text) << s;
}

}  // namespace
}  // namespace ks::test
