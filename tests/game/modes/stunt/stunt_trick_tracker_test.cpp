// Jumps measured from scripted orientations: the tracker must count what the body did in the air
// (flips, rolls, spins), how long it flew, and judge the landing, whatever the sign conventions of
// the maths underneath. Orientations are built from where the nose and the roof point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/modes/stunt/stunt_trick_rules.h"
#include "game/modes/stunt/stunt_trick_tracker.h"

namespace ks {
namespace {

float radians(float degrees) { return degrees * kPi / 180.0f; }

// The body's orientation after turning `degrees` through a manoeuvre.
using Manoeuvre = std::function<Quat(float degrees)>;

Quat noseDown(float d) {  // front flip
    const float a = radians(d);
    return lookRotation(Vec3(0, -std::sin(a), std::cos(a)), Vec3(0, std::cos(a), std::sin(a)));
}
Quat noseUp(float d) {  // back flip
    const float a = radians(d);
    return lookRotation(Vec3(0, std::sin(a), std::cos(a)), Vec3(0, std::cos(a), -std::sin(a)));
}
Quat roofRight(float d) {  // barrel roll to the right (the right side is +X)
    const float a = radians(d);
    return lookRotation(Vec3(0, 0, 1), Vec3(std::sin(a), std::cos(a), 0));
}
Quat turnFlat(float d) {  // flat spin
    const float a = radians(d);
    return lookRotation(Vec3(std::sin(a), 0, std::cos(a)), Vec3(0, 1, 0));
}
// Leaves a ramp already pitched nose-up, then levels out and lands flat.
Quat levelFromRamp(float d) { return noseUp(30.0f - d); }

struct JumpCase {
    std::string name;
    Manoeuvre manoeuvre;
    float turnDegrees;  // how far the manoeuvre goes while airborne; the landing is at its end
    int airSteps;
    float stepSeconds;  // scaled step length
    StuntJump expected;
};

void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class StuntJumpTable : public ::testing::TestWithParam<JumpCase> {};

TEST_P(StuntJumpTable, CountsTricksAirTimeAndLanding) {
    const JumpCase& c = GetParam();
    StuntTrickTracker tracker;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(tracker.step(c.manoeuvre(0), true, c.stepSeconds));
    bool ended = false;
    for (int i = 0; i < c.airSteps; ++i) {
        const float degrees = c.turnDegrees * static_cast<float>(i) / static_cast<float>(c.airSteps - 1);
        ended = tracker.step(c.manoeuvre(degrees), false, c.stepSeconds) || ended;
        EXPECT_TRUE(tracker.airborne());
    }
    ended = tracker.step(c.manoeuvre(c.turnDegrees), true, c.stepSeconds) || ended;
    ASSERT_TRUE(ended) << "touch-down ends the jump";
    const StuntJump& got = tracker.lastJump();
    EXPECT_NEAR(got.airSeconds, c.expected.airSeconds, 1e-4f);
    EXPECT_EQ(got.frontFlips, c.expected.frontFlips);
    EXPECT_EQ(got.backFlips, c.expected.backFlips);
    EXPECT_EQ(got.rightRolls, c.expected.rightRolls);
    EXPECT_EQ(got.leftRolls, c.expected.leftRolls);
    EXPECT_EQ(got.spins, c.expected.spins);
    EXPECT_EQ(got.crashed, c.expected.crashed);
}

// Expected results: {air, front, back, right, left, spins, crashed}.
INSTANTIATE_TEST_SUITE_P(
    ScriptedJumps, StuntJumpTable,
    ::testing::Values(
        JumpCase{"BackFlip", noseUp, 360, 60, 1.0f / 60, {1.0f, 0, 1, 0, 0, 0, false}},
        JumpCase{"FrontFlip", noseDown, 360, 60, 1.0f / 60, {1.0f, 1, 0, 0, 0, 0, false}},
        JumpCase{"DoubleBackFlip", noseUp, 720, 90, 1.0f / 60, {1.5f, 0, 2, 0, 0, 0, false}},
        JumpCase{"BackFlipLandedShortStillCounts", noseUp, 335, 60, 1.0f / 60, {1.0f, 0, 1, 0, 0, 0, false}},
        JumpCase{"HalfFlipLandsOnTheRoof", noseUp, 180, 60, 1.0f / 60, {1.0f, 0, 0, 0, 0, 0, true}},
        JumpCase{"FrontFlipOverRotatedIntoTheGround", noseDown, 450, 60, 1.0f / 60, {1.0f, 1, 0, 0, 0, 0, true}},
        JumpCase{"Spin", turnFlat, 360, 60, 1.0f / 60, {1.0f, 0, 0, 0, 0, 1, false}},
        JumpCase{"SpinOppositeWayCountsToo", turnFlat, -360, 60, 1.0f / 60, {1.0f, 0, 0, 0, 0, 1, false}},
        JumpCase{"BarrelRollRight", roofRight, 360, 60, 1.0f / 60, {1.0f, 0, 0, 1, 0, 0, false}},
        JumpCase{"BarrelRollLeft", roofRight, -360, 60, 1.0f / 60, {1.0f, 0, 0, 0, 1, 0, false}},
        JumpCase{"TiltedTakeOffIsNoFlip", levelFromRamp, 30, 60, 1.0f / 60, {1.0f, 0, 0, 0, 0, 0, false}},
        // At half time scale the physics steps are half as long in game time.
        JumpCase{"AirTimeIsScaledTime", noseUp, 360, 120, 1.0f / 120, {1.0f, 0, 1, 0, 0, 0, false}}),
    [](const auto& info) { return info.param.name; });

TEST(StuntTrickTracker, ABumpIsNoJumpAndARespawnForgetsTheFlight) {
    StuntTrickTracker tracker;
    tracker.step(noseUp(0), true, 1.0f / 60);
    for (int i = 0; i < 6; ++i) tracker.step(noseUp(0), false, 1.0f / 60);
    EXPECT_FALSE(tracker.step(noseUp(0), true, 1.0f / 60)) << "0.12 s off the ground is a bump";

    // Half a flip, then a respawn drops the bike upright elsewhere: no flip is made of the jump.
    for (int i = 0; i < 30; ++i) tracker.step(noseUp(6.0f * i), false, 1.0f / 60);
    EXPECT_EQ(tracker.current().backFlips, 0);
    tracker.reset();
    EXPECT_FALSE(tracker.airborne());
    EXPECT_FALSE(tracker.step(noseUp(0), true, 1.0f / 60));
    EXPECT_FALSE(tracker.airborne());
}

TEST(StuntTrickTracker, TheLiveCountShowsFlipsBeforeTouchDown) {
    StuntTrickTracker tracker;
    tracker.step(noseDown(0), true, 1.0f / 60);
    for (int i = 0; i <= 60; ++i) tracker.step(noseDown(6.0f * i), false, 1.0f / 60);
    EXPECT_EQ(tracker.current().frontFlips, 1);
    EXPECT_FALSE(tracker.current().crashed) << "no landing has been judged yet";
}

struct GateCase {
    std::string name;
    bool quadBike;
    float speed;
    bool flipPlays;
    bool rampActs;
};

TEST(StuntTrickRules, SpeedGatesAreStrictlyAbove) {
    const GateCase cases[] = {
        {"BikeAtFifty", false, 50.0f, false, false},
        {"BikeJustOverFifty", false, 50.01f, false, true},
        {"BikeAtSixty", false, 60.0f, false, true},
        {"BikeAtSixtyOne", false, 61.0f, true, true},
        {"QuadStanding", true, 0.0f, false, true},
    };
    for (const GateCase& c : cases) {
        EXPECT_EQ(stunt_rules::flipVolumeAccepts(c.speed), c.flipPlays) << c.name;
        EXPECT_EQ(stunt_rules::jumpRampAccepts(c.quadBike, c.speed), c.rampActs) << c.name;
    }
}

}  // namespace
}  // namespace ks
