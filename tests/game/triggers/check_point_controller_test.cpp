// The player vehicle's CheckPointController: reset points, the one-time obstacle crash and the
// counters it reads.
#include <gtest/gtest.h>

#include "game/foundation/settings_keys.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/direction_controller.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/race_trigger_sensor.h"
#include "game/race/race_volume.h"
#include "game/race/trigger_detector.h"
#include "game/race/triggers/check_point_controller.h"
#include "tests/game/triggers/trigger_test_support.h"

namespace ks {
namespace {

class CheckPointControllerTest : public test::TriggerFixture {
protected:
    // A player motorcycle (the stand-in, held in place) with its DirectionController.
    SceneObject& playerVehicle(const Vec3& position) {
        SceneObject& bike = body("Bike", "Player", position);
        bike.addComponent<KinematicVehicle>()->freeze();
        bike.addComponent<DirectionController>();
        controller = bike.addComponent<CheckPointController>();
        return bike;
    }
    bool crashed(SceneObject& bike) { return bike.getComponent<KinematicVehicle>()->crashed(); }
    // Points at the controller of the latest playerVehicle() call and is null before the first.
    // Once that bike is destroyed it must not be used until the next call.
    CheckPointController* controller = nullptr;
};

TEST_F(CheckPointControllerTest, OnlyTheFirstObstacleHitCrashesTheMotorcycle) {
    // The vehicle kind has to be stored before the hit: without one, as the table further down
    // shows, an obstacle neither crashes the bike nor sets check.
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    SceneObject& bike = playerVehicle(Vec3(0, 0, 0));
    // There is no floor in this world, so with gravity on the bike would drop below the cone on
    // its way there.
    engine->service<PhysicsWorld>().setGravity(Vec3(0));
    box("Cone", "obstacles", Vec3(0, 0, 3), Vec3(2), false);
    // At 8 units a second the cone, centred 3 units ahead, is met well inside the one second that
    // follows.
    bike.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 8));
    stepSeconds(1);
    EXPECT_TRUE(crashed(bike)) << "the physics contact with the obstacle";
    EXPECT_TRUE(controller->check);

    // The rider is put back; a second obstacle hit does nothing.
    bike.getComponent<KinematicVehicle>()->crashedValue = false;
    // The crash value was cleared but check is still set, so the controller still remembers the
    // first hit. The move to x = 10 leaves the cone behind, and the same gap of 3 and speed of 8
    // repeat the first run against the new obstacle.
    bike.transform().setPosition(Vec3(10, 0, 0));
    box("Barrel", "obstacles", Vec3(10, 0, 3), Vec3(2), false);
    bike.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 8));
    stepSeconds(1);
    EXPECT_FALSE(crashed(bike));
}

TEST_F(CheckPointControllerTest, TheRiderAnimationThrowsTheRiderOffOnceAndPutsItBack) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    SceneObject& bike = playerVehicle(Vec3(0));
    SceneObject& rider = engine->createObject("Rider", &bike);
    // This local position is the seat. It is set before the first frame and is the exact value the
    // animation has to restore.
    rider.transform().setLocalPosition(Vec3(0, 1.6f, 0));
    auto* animation = bike.addComponent<BikeAnimation>();
    stepFrames(1);

    // Called directly instead of through a contact, so the moment of the fall is known and the
    // delay can be measured from it.
    controller->hitObstacle();
    stepFrames(1);
    EXPECT_TRUE(animation->isDown());
    EXPECT_TRUE(crashed(bike));
    EXPECT_NE(rider.transform().localPosition(), Vec3(0, 1.6f, 0)) << "off the seat";
    // The extra tenth of a second takes the clock past the delay instead of landing on it.
    stepSeconds(animation->putBackDelay + 0.1);
    EXPECT_FALSE(animation->isDown());
    EXPECT_EQ(rider.transform().localPosition(), Vec3(0, 1.6f, 0));

    controller->hitObstacle();
    stepFrames(1);
    EXPECT_FALSE(animation->isDown()) << "a later obstacle does nothing";
    // The count is needed besides isDown(), which by itself could miss a second fall.
    EXPECT_EQ(animation->falls, 1);
}

TEST_F(CheckPointControllerTest, ObstacleHitByKindAndSetUp) {
    // The fields crashes and checked are separate because they can differ: a quad bike's first hit
    // is used up, so check becomes true, though no rider crashes. In the last two rows the hit is
    // not used up either.
    struct Case {
        const char* name;
        const char* kind;  // "" = no vehicle kind stored
        bool withDirection;
        bool crashes, checked;
    };
    const Case cases[] = {
        {"motorcycle", vehicle_kind::Bike, true, true, true},
        {"quad bike: no rider crash, later hits still ignored", vehicle_kind::Atv, true, false, true},
        {"no vehicle kind stored", "", true, false, false},
        {"no DirectionController (a swapped-in vehicle)", vehicle_kind::Bike, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setString(keys::vehicleSelection, c.kind);
        SceneObject& bike = playerVehicle(Vec3(0));
        // The frame after destroy() lets the removal take effect, so that the hit finds a vehicle
        // without the component.
        if (!c.withDirection) engine->destroy(*bike.getComponent<DirectionController>());
        stepFrames(1);
        controller->hitObstacle();
        EXPECT_EQ(crashed(bike), c.crashes);
        EXPECT_EQ(controller->check, c.checked);
        // Each row needs a new controller, because check stays set after a counted hit and would
        // make the next row's hit a later one.
        engine->destroyImmediate(bike);
    }
}

TEST_F(CheckPointControllerTest, AResetPointPassedBecomesTheSpawnManagersLastPoint) {
    PlayersSpawnManager& manager = spawner();
    // The start at z = -20 lies short of both volumes, at -10 and 0, so the first check sees the
    // manager before anything has been passed.
    SceneObject& bike = playerVehicle(Vec3(0, 0, -20));
    bike.addComponent<RaceTriggerSensor>();
    SceneObject& checkpoint = engine->createObject("Checkpoint 0");
    checkpoint.setTag("checkpoints");
    checkpoint.transform().setPosition(Vec3(0, 0, -10));
    checkpoint.addComponent<RaceVolume>();
    SceneObject& reset = engine->createObject("Reset 0");
    reset.setTag("ResetPoint");
    reset.transform().setPosition(Vec3(0, 0, 0));
    reset.addComponent<RaceVolume>();

    stepFrames(1);
    EXPECT_FALSE(manager.lastPoint);
    // The bike is set into the volume instead of driven there, and two frames are given for the
    // sensor to notice and the result to be stored.
    bike.transform().setPosition(Vec3(0, 0, -10));
    stepFrames(2);
    EXPECT_FALSE(manager.lastPoint) << "a checkpoint is not a reset point";
    bike.transform().setPosition(Vec3(0, 0, 0));
    stepFrames(2);
    EXPECT_EQ(manager.lastPoint.get(), &reset);

    // An opponent passing a later reset point leaves the player's alone.
    SceneObject& later = engine->createObject("Reset 1");
    later.setTag("ResetPoint");
    later.transform().setPosition(Vec3(0, 0, 30));
    later.addComponent<RaceVolume>();
    SceneObject& opponent = engine->createObject("Opponent");
    opponent.setTag("Enemy");
    opponent.transform().setPosition(Vec3(0, 0, 30));
    // The opponent has the same controller and sensor as the player and stands in the volume from
    // the start, so passing it is possible; the player's stored point must survive all the same.
    opponent.addComponent<CheckPointController>();
    opponent.addComponent<RaceTriggerSensor>();
    stepFrames(2);
    EXPECT_EQ(manager.lastPoint.get(), &reset);
}

TEST_F(CheckPointControllerTest, GetCounterReadsTheRacersCounters) {
    SceneObject& player = playerVehicle(Vec3(0));
    auto* direction = player.getComponent<DirectionController>();
    // Two different numbers, so that a mix-up of the counter and the waypoint index would show.
    direction->position_counter = 7;
    direction->currWaypointIndex = 3;
    EXPECT_EQ(controller->getCounter(), 7);
    // getCounter() also stores what it reads: the returned value goes to total_check_point and the
    // waypoint index to current_check_point.
    EXPECT_EQ(controller->total_check_point, 7);
    EXPECT_EQ(controller->current_check_point, 3);

    SceneObject& opponent = engine->createObject("Opponent");
    // With no DirectionController on the object, the values come from the TriggerDetector:
    // position_counter gives the total and checkPointCounter the current one.
    auto* detector = opponent.addComponent<TriggerDetector>();
    auto* opponentCounter = opponent.addComponent<CheckPointController>();
    detector->position_counter = 4;
    detector->checkPointCounter = 2;
    EXPECT_EQ(opponentCounter->getCounter(), 4);
    EXPECT_EQ(opponentCounter->current_check_point, 2);

    // Anything else keeps the value read last.
    SceneObject& prop = engine->createObject("Prop");
    auto* plain = prop.addComponent<CheckPointController>();
    // Plays the part of an earlier reading. With neither source component on the object,
    // getCounter() must hand it back and not reset it to 0.
    plain->total_check_point = 5;
    EXPECT_EQ(plain->getCounter(), 5);
}

}  // namespace
}  // namespace ks
