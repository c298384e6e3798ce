/*
 * Checks the computer-driven rivals of a race: steering, throttle, brake and nitro zones, being
 * put back on the course, and crashes. Most tests load one small course and act as the physics
 * would, reporting volumes entered and left or hits to the trigger detector, then step time and
 * read what the controller applied. The detector counts checkpoints, the controller chooses its
 * aim and resets the rival, and the bike animation handles falls. Each reset also feeds back into
 * the detector's counters, so the tests watch both sides.
 */
#include <gtest/gtest.h>

#include "game/race/ai/bike_animation.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/ai/perlin_noise.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/race/motorcycle_race_vehicle.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/race_state.h"
#include "game/race/trigger_detector.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A straight course of four checkpoints along +Z, a brake and a nitro zone, an obstacle, and one
// opponent held still at the origin (its vehicle's control is off, so it only records inputs).
const char* kCourse = R"({"objects": [
  {"name": "Course", "children": [
     {"name": "Checkpoint 0", "tag": "checkpoints", "position": [0, 0, 20]},
     {"name": "Checkpoint 1", "tag": "checkpoints", "position": [0, 0, 40], "rotation": [0, 10, 0]},
     {"name": "Checkpoint 2", "tag": "checkpoints", "position": [0, 0, 60]},
     {"name": "Checkpoint 3", "tag": "checkpoints", "position": [0, 0, 80]}]},
  {"name": "Brake", "tag": "brake"},
  {"name": "Nitro", "tag": "Nitro"},
  {"name": "Rock", "tag": "obstacles"},
  {"name": "Stick", "tag": "stick"},
  {"name": "Rival", "components": [
     {"type": "KinematicVehicle", "activeControl": false, "forwardSpeedLimit": 120},
     {"type": "TriggerDetector", "total_laps": 2},
     {"type": "OpponentController", "waypoint_container": "Course"},
     {"type": "BikeAnimation"}],
   "children": [{"name": "Rider", "position": [0, 1.6, -0.1]}]}
]})";

// The pointers are borrowed from the loaded course and must not be used once a test has loaded
// another scene.
class OpponentControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene(kCourse);
        // Gives the components a frame in which to start before the tests use them.
        stepFrames(1);
        rival = &object("Rival");
        driver = rival->getComponent<OpponentController>();
        detector = rival->getComponent<TriggerDetector>();
        rider = rival->getComponent<BikeAnimation>();
        vehicle = rival->getComponent<KinematicVehicle>();
    }
    SceneObject& checkpoint(int k) { return object("Course").child(k); }
    // Drives through checkpoint k: in and out again.
    void pass(int k) {
        detector->volumeEntered(checkpoint(k));
        stepFrames(1);
        detector->volumeExited(checkpoint(k));
    }
    Vec3 where() const { return rival->transform().position(); }

    SceneObject* rival = nullptr;
    OpponentController* driver = nullptr;
    TriggerDetector* detector = nullptr;
    BikeAnimation* rider = nullptr;
    KinematicVehicle* vehicle = nullptr;
};

// The expected steer is the angle to the target in degrees divided by 100 and held within 1: 10
// degrees give 0.1, 30 to the left give -0.3, and 101 would give 1.01 and so becomes 1. A target
// behind gets only 0.002 towards its side; otherwise the rival would swing from one full lock to
// the other.
TEST_F(OpponentControllerTest, SteersTowardsTheTargetButHardlyAtOneBehind) {
    struct Case {
        Vec3 target;
        float steer;
    };
    const Case cases[] = {
        {{0, 0, 50}, 0.0f},                                   // straight ahead
        {{50 * std::sin(glm::radians(10.0f)), 0, 50 * std::cos(glm::radians(10.0f))}, 0.1f},
        {{-50 * std::sin(glm::radians(30.0f)), 0, 50 * std::cos(glm::radians(30.0f))}, -0.3f},
        {{50, 0, -10}, 1.0f},                                 // 101 degrees right: full lock
        {{0.01f, 0, -50}, 0.2f * 0.01f},                      // behind: keep going almost straight
        {{-0.01f, 0, -50}, -0.2f * 0.01f},
        {{-20, 0, -40}, -0.2f * 0.01f},                       // 153 degrees left counts as behind
    };
    for (const Case& c : cases) {
        // The aim is moved, not the rival, and the index is set back so that checkpoint 0 is the
        // target in every case.
        checkpoint(0).transform().setPosition(c.target);
        driver->currWaypointIndex = 0;
        driver->NavigateAI();
        EXPECT_NEAR(driver->newSteer, c.steer, 1e-4f) << c.target.x << ", " << c.target.z;
        EXPECT_NEAR(driver->appliedSteering(), c.steer, 1e-4f);
        EXPECT_FALSE(driver->appliedBrake());
    }
}

TEST_F(OpponentControllerTest, ThrottleIsNearlyFullBelowTheTargetSpeedAndBrakesAbove) {
    // A range is checked over many frames, as the throttle need not stay at one value below the
    // target speed.
    for (int frame = 0; frame < 120; ++frame) {
        stepFrames(1);
        EXPECT_GE(driver->appliedThrottle(), 0.9f);
        EXPECT_LE(driver->appliedThrottle(), 1.0f);
    }
    EXPECT_FLOAT_EQ(driver->topSpeed, 120) << "the forward speed limit is the ceiling";
    driver->cautionRequired = 1;  // fully cautious: 30 % of the ceiling
    // Full caution leaves 0.3 * 120 = 36 as the target, so 40 is just too fast.
    driver->currentSpeed = 40;
    stepFrames(1);
    EXPECT_FLOAT_EQ(driver->requiredSpeed, 36);
    EXPECT_LE(driver->appliedThrottle(), -0.9f) << "over the target speed the throttle turns to braking";
}

// Follows the rival through a zone. For the first two seconds it brakes with throttle -0.15, after
// that it creeps at 0.1 without the brake, and it drives normally again once it has left.
TEST_F(OpponentControllerTest, ABrakeZoneBrakesForTwoSecondsThenCreepsUntilLeft) {
    vehicle->activeControlValue = true;
    vehicle->setForwardSpeed(35);
    detector->volumeEntered(object("Brake"));
    stepSeconds(1.0);
    EXPECT_TRUE(driver->check_brake);
    EXPECT_FLOAT_EQ(driver->appliedThrottle(), -0.15f);
    EXPECT_TRUE(driver->appliedBrake());
    EXPECT_FLOAT_EQ(driver->appliedSteering(), driver->newSteer);
    // Brings the time in the zone to 1.9 s; the 0.2 s further down makes it 2.1 s, just past the
    // change.
    stepSeconds(0.9);
    EXPECT_TRUE(driver->appliedBrake()) << "still within the first two seconds";
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(driver->appliedThrottle(), 0.1f);
    EXPECT_FALSE(driver->appliedBrake());
    stepSeconds(5);
    EXPECT_FLOAT_EQ(driver->appliedThrottle(), 0.1f) << "it creeps for as long as it stays";
    // The creep depends on speed as well: at 1 the normal drive takes over, and at 20 the creep
    // returns because the rival is still in the zone.
    vehicle->setForwardSpeed(1);
    stepFrames(1);
    EXPECT_GE(driver->appliedThrottle(), 0.9f) << "a vehicle too weak to creep drives on instead of standing";
    vehicle->setForwardSpeed(20);
    stepFrames(1);
    EXPECT_FLOAT_EQ(driver->appliedThrottle(), 0.1f);
    detector->volumeExited(object("Brake"));
    // Leaving clears the flag and the zone time at once, while the throttle changes with the next
    // frame.
    EXPECT_FALSE(driver->check_brake);
    EXPECT_FLOAT_EQ(driver->brakeZoneTime(), 0);
    stepFrames(1);
    EXPECT_GE(driver->appliedThrottle(), 0.9f) << "the drive step has the controls again";
    EXPECT_FALSE(driver->throttle_check);
}

// Built with a motorcycle in place of the course's rival, because the boost is read from a flag of
// MotorcycleController. The flag is checked after frames inside the zone but drops as soon as the
// zone is left, so no boost is carried out of it.
TEST_F(EngineFixture, ANitroZoneBoostsAMotorcycleOnlyWhileInside) {
    SceneObject& bike = buildMotorcycle(*engine, Vec3(0, 0, 0));
    bike.addComponent<MotorcycleRaceVehicle>();
    auto* detector = bike.addComponent<TriggerDetector>();
    bike.addComponent<OpponentController>();
    SceneObject& zone = engine->createObject("Nitro");
    zone.setTag("Nitro");
    stepFrames(1);
    auto* motor = bike.getComponent<MotorcycleController>();
    detector->volumeEntered(zone);
    stepFrames(2);
    EXPECT_TRUE(motor->nitro);
    detector->volumeExited(zone);
    EXPECT_FALSE(motor->nitro);
}

TEST_F(OpponentControllerTest, NineSecondsWithoutACheckpointPutsItBackOnTheLastOne) {
    pass(0);
    pass(1);
    // This index is one past the last checkpoint passed, so a reset goes to 2 - 1 = 1. Zero
    // therefore means that none has been passed.
    ASSERT_EQ(driver->wayPointIndex, 2);
    ASSERT_EQ(driver->currWaypointIndex, 2);
    ASSERT_EQ(detector->position_counter, 2);
    rival->transform().setPosition(Vec3(300, 0, 0));  // lost somewhere off the course
    stepSeconds(8.9);
    EXPECT_EQ(where(), Vec3(300, 0, 0)) << "8 whole seconds are not yet enough";
    stepSeconds(0.2);
    EXPECT_EQ(where(), checkpoint(1).transform().position());
    EXPECT_NEAR(rival->transform().eulerAngles().y, 10, 1e-3) << "it takes the checkpoint's heading";
    EXPECT_EQ(detector->position_counter, 1);
    EXPECT_LT(driver->timer, 0.2f) << "the clock starts again from the reset";
    EXPECT_EQ(driver->resets, 1);
    // The reset took one off position_counter because entering the checkpoint again adds it back:
    // 2, 1, 2. The counter used for the ranking must not move, or a reset would earn a place.
    detector->volumeEntered(checkpoint(1));  // it lands inside the checkpoint it had passed
    EXPECT_EQ(detector->position_counter, 2);
    EXPECT_EQ(detector->checkPointCounter, 2) << "landing on it again is no new checkpoint for the ranking";
}

// Three stays add up to 4.8 s, and the fourth brings 6.4 s, past the limit of 6. The gaps do not
// count towards it. By the end of the loop 10.8 s have gone by without a reset, so the visits must
// also restart the nine-second clock.
TEST_F(OpponentControllerTest, SixSecondsOfShortStaysInCheckpointsReset) {
    pass(0);
    // Four stays of 1.6 s, spread with gaps: only the time inside adds up.
    for (int stay = 0; stay < 3; ++stay) {
        detector->volumeEntered(checkpoint(1));
        stepSeconds(1.6);
        detector->volumeExited(checkpoint(1));
        stepSeconds(2.0);
    }
    EXPECT_EQ(driver->resets, 0);
    // Read before the fourth entry, so the expected value below includes the 1 that entering adds.
    const int before = detector->position_counter;
    rival->transform().setPosition(Vec3(0, 0, 45));
    detector->volumeEntered(checkpoint(1));
    stepSeconds(1.6);
    EXPECT_EQ(driver->resets, 1);
    EXPECT_EQ(where(), checkpoint(1).transform().position());
    EXPECT_EQ(detector->position_counter, before + 1 - 2) << "the stay costs one and the reset one more";
    EXPECT_LT(detector->stuck_timer, 1.0f);
}

// The two resets differ when no checkpoint has been passed. The plain one returns false and leaves
// the rival where it is, while the one after a crash falls back to checkpoint 0, since a fallen
// rival has to go on from somewhere.
TEST_F(OpponentControllerTest, AResetWithNoCheckpointPassedDoesNothingButACrashResetUsesTheFirst) {
    rival->transform().setPosition(Vec3(5, 0, 5));
    EXPECT_FALSE(driver->resetOpponent());
    EXPECT_EQ(where(), Vec3(5, 0, 5));
    EXPECT_EQ(detector->position_counter, 0);
    EXPECT_TRUE(driver->resetCrashOpponent());
    EXPECT_EQ(where(), checkpoint(0).transform().position());
    EXPECT_EQ(driver->wayPointIndex, 1);
    // Taking one off a count of 0 gives -1, which is allowed: entering the checkpoint it now
    // stands on adds the one back.
    EXPECT_EQ(detector->position_counter, -1);
}

TEST_F(OpponentControllerTest, AWaypointIndexOutsideTheCourseIsRefused) {
    // With four checkpoints the highest valid value is 4, meaning that checkpoint 3 was the last
    // passed; 5 is the first one refused.
    for (int index : {5, 99}) {
        driver->wayPointIndex = index;
        rival->transform().setPosition(Vec3(5, 0, 5));
        EXPECT_FALSE(driver->resetOpponent()) << index;
        EXPECT_EQ(where(), Vec3(5, 0, 5));
    }
    EXPECT_TRUE(log->contains("waypoint index 99 is past the 4 checkpoints"));
    driver->currWaypointIndex = 7;
    driver->NavigateAI();
    EXPECT_EQ(driver->currWaypointIndex, 0) << "an aim past the last checkpoint wraps to the first";
}

TEST_F(OpponentControllerTest, TheLastCheckpointSendsItToTheFirstAgain) {
    // Passing only the last checkpoint shows that both indexes come from the checkpoint entered
    // and are not counted up. They part here: the aim wraps to 0, but the other stays at 4, as 0
    // would say that nothing has been passed.
    pass(3);
    EXPECT_EQ(driver->currWaypointIndex, 0);
    EXPECT_EQ(driver->wayPointIndex, 4) << "a reset still knows checkpoint 3 was the last passed";
    rival->transform().setPosition(Vec3(300, 0, 0));
    EXPECT_TRUE(driver->resetOpponent());
    EXPECT_EQ(where(), checkpoint(3).transform().position());
}

TEST_F(OpponentControllerTest, TheFirstObstacleHitCrashesAndLaterOnesDoNothing) {
    pass(0);
    pass(1);
    // Away from every checkpoint, so that being put back can be seen in the position.
    rival->transform().setPosition(Vec3(3, 0, 50));
    detector->hitBy("obstacles");
    EXPECT_TRUE(rider->isDown());
    EXPECT_TRUE(vehicle->crashed());
    EXPECT_NE(object("Rival/Rider").transform().localPosition(), Vec3(0, 1.6f, -0.1f)) << "the rider lies beside the bike";
    // Just longer than a fall lasts: by now the rider must be back in the seat and the bike back
    // on the course.
    stepSeconds(3.1);
    EXPECT_FALSE(rider->isDown());
    EXPECT_FALSE(vehicle->crashed());
    EXPECT_EQ(object("Rival/Rider").transform().localPosition(), Vec3(0, 1.6f, -0.1f));
    EXPECT_EQ(where(), checkpoint(1).transform().position()) << "put back on the last checkpoint passed";
    detector->hitBy("obstacles");
    EXPECT_FALSE(rider->isDown());
    EXPECT_EQ(rider->falls, 1);
    detector->hitBy("stick");
    EXPECT_TRUE(rider->isDown()) << "a stick knocks the rider off every time";
    detector->hitBy("stick");
    EXPECT_EQ(rider->falls, 2) << "but not again while the rider is down";
}

// The crash starts in the vehicle itself, with no hit reported to the detector, and is noticed on
// the next frame. The recovery must clear the vehicle's own crash state too, or the rider would be
// thrown off again.
TEST_F(OpponentControllerTest, ACrashInsideTheVehicleThrowsTheRiderOffToo) {
    vehicle->crashedValue = true;
    stepFrames(1);
    EXPECT_TRUE(rider->isDown());
    stepSeconds(3.1);
    EXPECT_FALSE(vehicle->crashed());
    EXPECT_EQ(where(), checkpoint(0).transform().position()) << "with no checkpoint passed, the first";
}

// The count of finishers is shared by the whole race. A detector that starts late must leave it
// alone, or the next rival home would be given a place already taken; only a new scene sets it
// back to 0.
TEST_F(OpponentControllerTest, AnOpponentJoiningMidRaceKeepsTheFinishOrder) {
    object("Rival").transform().setPosition(Vec3(0, 0, 0));
    SceneObject& line = engine->createObject("Finish");
    line.setTag("Finish");
    // One lap is enough, so passing the four checkpoints and then the line finishes the race for
    // this rival.
    detector->total_laps = 1;
    for (int k = 0; k < 4; ++k) pass(k);
    detector->volumeEntered(line);
    ASSERT_TRUE(detector->retired());
    ASSERT_EQ(engine->service<RaceState>().lap_counter_check, 1);
    SceneObject& late = engine->createObject("Late rival");
    late.addComponent<KinematicVehicle>();
    late.addComponent<TriggerDetector>();
    stepFrames(2);
    // Makes sure that the late detector really has started; otherwise an unchanged count would
    // prove nothing.
    ASSERT_TRUE(late.getComponent<TriggerDetector>()->started());
    EXPECT_EQ(engine->service<RaceState>().lap_counter_check, 1);
    loadScene(R"({"objects": [{"name": "Next race"}]})");
    EXPECT_EQ(engine->service<RaceState>().lap_counter_check, 0) << "the next race starts from 0";
}

TEST(PerlinNoise, StaysInTheUnitRangeAndMovesSmoothly) {
    float lowest = 1, highest = 0, previous = perlinNoise(0, 3.7f);
    // Walks along one line of the noise from 0.01 to 39.99, which crosses many whole coordinates,
    // where a faulty blend between cells would show as a jump.
    for (int k = 1; k < 4000; ++k) {
        const float value = perlinNoise(static_cast<float>(k) * 0.01f, 3.7f);
        EXPECT_LE(std::abs(value - previous), 0.05f) << "a step of 0.01 moves the noise only a little";
        lowest = std::min(lowest, value), highest = std::max(highest, value);
        previous = value;
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // A constant would pass the range and smoothness checks, so some spread is required as well.
    EXPECT_GT(highest - lowest, 0.3f) << "it wanders";
    // Compared at halves because gradient noise has the same value wherever both coordinates are
    // whole, and a comparison there would tell nothing.
    EXPECT_NE(perlinNoise(1.5f, 0.5f), perlinNoise(1.5f, 3.5f)) << "the second coordinate picks another line";
}

}  // namespace
}  // namespace ks::test
