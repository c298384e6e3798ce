/*
 * Checks where the riders sit in the full racing scene, for bikes and quad bikes at the start and
 * for bikes after a crash. Both tests collect the vehicles through racers and look at the child
 * named Rider of each. Positions are compared relative to the vehicle and directions through the
 * up vectors, so the results do not depend on where a vehicle stands on the track.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Every racer of the racing scene: the player first, then the opponents.
class RiderSeatTest : public EngineFixture {
protected:
    // The player comes first if there is one, and the crash test relies on that order. Without a
    // spawned player the list holds just the opponents, which the size check in the first test
    // would notice.
    std::vector<SceneObject*> racers() {
        std::vector<SceneObject*> out;
        if (auto* spawn = PlayersSpawnManager::instance.get(); spawn && spawn->player) out.push_back(spawn->player.get());
        for (SceneObject* group : engine->findAllWithTag("Enemy"))
            for (size_t i = 0; i < group->childCount(); ++i) out.push_back(&group->child(i));
        return out;
    }
};

TEST_F(RiderSeatTest, EveryRiderSitsOnItsOwnVehicle) {
    for (const char* kind : {vehicle_kind::Bike, vehicle_kind::Atv}) {
        SCOPED_TRACE(kind);
        recreate(testConfig());
        store().setString(keys::vehicleSelection, kind);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(2);
        const std::vector<SceneObject*> all = racers();
        // One player and three opponents. This also keeps the loop below from passing on an empty
        // list.
        ASSERT_EQ(all.size(), 4u);
        for (SceneObject* racer : all) {
            SceneObject* rider = racer->findChild("Rider");
            ASSERT_TRUE(rider) << racer->name();
            // Seats of every family sit between knee and chest height over the vehicle's origin.
            const Vec3 seat = rider->transform().localPosition();
            EXPECT_GT(seat.y, 0.5f) << racer->name() << " sinks into its vehicle";
            EXPECT_LT(seat.y, 1.2f) << racer->name() << " floats above its vehicle";
            // Measures the sideways and lengthways offset together, as a distance from the
            // vehicle's origin seen from above.
            EXPECT_LT(glm::length(Vec2(seat.x, seat.z)), 0.4f) << racer->name() << " sits off its vehicle";
            // For two unit vectors a dot product of 0.999 is an angle of about 2.6 degrees, so the
            // rider may lean that little against its vehicle, even on a slope.
            EXPECT_GT(glm::dot(rider->transform().up(), racer->transform().up()), 0.999f) << racer->name();
        }
    }
}

TEST_F(RiderSeatTest, AfterACrashTheRiderIsBackUprightOnItsSeat) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    // Set before the scene loads, so that it already applies when the racers come up.
    engine->service<RunnerContext>().autopilot = true;
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepSeconds(2);
    std::vector<SceneObject*> crashed = racers();
    crashed.resize(2);  // the player and one opponent
    std::vector<Vec3> seats;
    // The seats are noted before the crash, as each rider must return to its own seat and not to a
    // common one.
    for (SceneObject* racer : crashed) seats.push_back(racer->findChild("Rider")->transform().localPosition());
    stepSeconds(36);  // well past the start
    // Thrown over by a hard hit: the vehicle lands on its back.
    for (SceneObject* racer : crashed) {
        Transform& t = racer->transform();
        // The turn is multiplied on the right, so it goes around the vehicle's own forward axis.
        // On level ground 170 degrees brings the up vector's y to about -0.98.
        t.setRotation(t.rotation() * angleAxis(170, kForward));
    }
    stepSeconds(6);
    for (size_t k = 0; k < crashed.size(); ++k) {
        const Transform& vehicle = crashed[k]->transform();
        const Transform& rider = crashed[k]->findChild("Rider")->transform();
        // 0.9 allows a tilt of about 26 degrees, which leaves room for sloping track. The rider is
        // then measured against the vehicle and not against the world, so its limit can be much
        // tighter.
        EXPECT_GT(vehicle.up().y, 0.9f) << crashed[k]->name() << " is back on its wheels";
        EXPECT_GT(glm::dot(rider.up(), vehicle.up()), 0.999f) << crashed[k]->name() << "'s rider is upright on it";
        EXPECT_LT(glm::distance(rider.localPosition(), seats[k]), 1e-3f) << crashed[k]->name() << "'s rider is seated";
    }
}

}  // namespace
}  // namespace ks::test
