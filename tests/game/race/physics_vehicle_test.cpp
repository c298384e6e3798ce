#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/test_track.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/foundation/settings_keys.h"
#include "game/race/direction_controller.h"
#include "game/race/motorcycle_race_vehicle.h"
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
    race->setEnginePower(40);
    EXPECT_EQ(bike.getComponent<MotorcycleController>()->enginePower, 40);
    for (int frame = 0; frame < 60 * 8 && direction->checkPointCounter == 0; ++frame) {
        race->setInputs(0.6f, 0, 0);
        stepFrames(1);
    }
    EXPECT_EQ(direction->checkPointCounter, 1) << "bike at z = " << bike.transform().position().z;
    EXPECT_GT(race->forwardSpeed(), 1.0f);
    race->stopForResult();
    EXPECT_EQ(race->enginePower(), 0);
}

}  // namespace
}  // namespace ks::test
