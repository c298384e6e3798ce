#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/test_track.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/foundation/settings_keys.h"
#include "game/race/centre_line_driver.h"
#include "game/race/direction_controller.h"
#include "game/race/motorcycle_race_vehicle.h"
#include "game/race/track_builder.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A physics motorcycle, seen by the race through its adapter, rides over flat ground through a
// checkpoint trigger: the physics contact reaches the player's counting without a race sensor.
TEST_F(EngineFixture, APhysicsMotorcycleCountsACheckpointThroughItsTriggerContact) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    TestTrack::build(*engine);
    SceneObject& course = engine->createObject("Course");
    SceneObject& checkpoint = engine->createObject("Checkpoint 0", &course);
    checkpoint.setTag("checkpoints");
    checkpoint.transform().setPosition(Vec3(0, 1, 25));
    auto* trigger = checkpoint.addComponent<BoxCollider>();
    trigger->size = Vec3(12, 4, 2);
    trigger->setIsTrigger(true);

    SceneObject& bike = buildMotorcycle(*engine, Vec3(0, 0, 0));
    auto* race = bike.addComponent<MotorcycleRaceVehicle>();
    auto* direction = bike.addComponent<DirectionController>();
    direction->setWaypointContainer(&course);
    stepFrames(2);
    // The race's strength units become the controller's kilowatts and back.
    race->setEnginePower(240);
    EXPECT_FLOAT_EQ(bike.getComponent<MotorcycleController>()->enginePower, 30);
    EXPECT_FLOAT_EQ(race->enginePower(), 240);
    for (int frame = 0; frame < 60 * 8 && direction->checkPointCounter == 0; ++frame) {
        race->setInputs(0.6f, 0, 0);
        stepFrames(1);
    }
    EXPECT_EQ(direction->checkPointCounter, 1) << "bike at z = " << bike.transform().position().z;
    EXPECT_GT(race->forwardSpeed(), 1.0f);
    race->stopForResult();
    EXPECT_EQ(race->enginePower(), 0);
}

// A retired racer parks where it stops, on the racing line past the finish: frozen, it is no
// obstacle to a racer still on its laps, and it keeps its trigger volumes.
TEST_F(EngineFixture, AFrozenFinisherLetsTheOthersRideThrough) {
    TestTrack::build(*engine);
    SceneObject& parked = buildMotorcycle(*engine, Vec3(0, 0, 30));
    auto* sensor = engine->createObject("KickVolume", &parked).addComponent<BoxCollider>();
    sensor->setIsTrigger(true);
    parked.addComponent<MotorcycleRaceVehicle>()->freeze();
    SceneObject& rider = buildMotorcycle(*engine, Vec3(0, 0, 0));
    auto* bike = rider.getComponent<MotorcycleController>();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        bike->throttle = bike->forwardSpeedKmh() < 50 ? 1.0f : 0.0f;
        stepFrames(1);
    }
    EXPECT_GT(rider.transform().position().z, 45) << "rode through the parked bike";
    EXPECT_FALSE(bike->crashed());
    EXPECT_NEAR(parked.transform().position().z, 30, 0.01);
    EXPECT_TRUE(parked.getComponent<RigidBody>()->isKinematic());
    EXPECT_TRUE(sensor->enabled());
}

// The physics motorcycle on the race tracks as they are built at run time (banked, sloped road
// meshes), ridden by the simple centre-line driver: a whole lap of every track on the road,
// never crashing and never faster than its limit. Obstacles stay hidden, as outside knockouts.
TEST_F(EngineFixture, ThePhysicsMotorcycleLapsEveryTrackOnTheRoadWithinItsSpeedLimit) {
    for (int number = 0; number < 5; ++number) {
        const std::string name = "tracks/track" + std::to_string(number) + ".json";
        SCOPED_TRACE(name);
        recreate(testConfig());
        SceneObject& track = engine->createObject("Track");
        auto* builder = track.addComponent<TrackBuilder>();
        builder->description.name = name;
        ASSERT_TRUE(builder->built() || builder->build());
        builder->obstacles()->setActive(false);
        const CentreLine& line = builder->centreLine();
        const float halfWidth = builder->trackDescription().width * 0.5f;

        const Transform& slot = builder->spawnPoints()->child(0).transform();
        SceneObject& bike = buildMotorcycle(*engine, slot.position() + Vec3(0, 0.05f, 0), slot.rotation());
        bike.addComponent<MotorcycleRaceVehicle>();
        bike.addComponent<CentreLineDriver>()->waypoint_container = builder->waypointContainer();
        auto* controller = bike.getComponent<MotorcycleController>();

        int hint = line.nearest(bike.transform().position());
        float along = line.distanceAlong(bike.transform().position(), hint);
        float ridden = 0, fastest = 0, furthestOff = 0;
        for (int frame = 0; frame < 60 * 240 && ridden < line.length(); ++frame) {
            stepFrames(1);
            const Vec3 at = bike.transform().position();
            hint = line.nearest(at, hint);
            const float now = line.distanceAlong(at, hint);
            ridden += std::remainder(now - along, line.length());
            along = now;
            fastest = std::max(fastest, controller->speedKmh());
            const CentreLineSample centre = line.samples()[static_cast<size_t>(hint)];
            furthestOff = std::max(furthestOff, std::abs(glm::dot(at - centre.position, glm::cross(kUp, centre.tangent))));
            ASSERT_FALSE(controller->crashed()) << "crashed " << ridden << " m into the lap at " << controller->speedKmh() << " km/h";
        }
        EXPECT_GE(ridden, line.length()) << "a whole lap within four minutes";
        EXPECT_LE(furthestOff, halfWidth) << "the bike stays on the road";
        EXPECT_LE(fastest, controller->forwardSpeedLimit + 0.01f);
        EXPECT_GT(fastest, controller->forwardSpeedLimit * 0.8f) << "and it rides fast enough for the test to mean something";
    }
}

}  // namespace
}  // namespace ks::test
