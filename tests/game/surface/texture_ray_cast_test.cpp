#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/motorcycle_race_vehicle.h"
#include "game/race/track_builder.h"
#include "game/vehicles/surface/texture_ray_cast.h"
#include "tests/engine/vehicles/vehicle_test_support.h"

namespace ks::test {
namespace {

// A real circuit, a mud patch laid on its road and a probe that is moved about by hand.
constexpr const char* kSurfaces = R"({"objects": [
  {"name": "Track", "components": [{"type": "TrackBuilder", "description": "tracks/track0.json"}]},
  {"name": "Mud", "tag": "mud", "layer": 9, "components": [
    {"type": "ProceduralMesh", "shape": "Box", "size": [3, 0.05, 6]}, {"type": "MeshRenderer"},
    {"type": "BoxCollider", "size": [3, 0.3, 6], "isTrigger": true}]},
  {"name": "Checkpoint", "layer": 9, "components": [{"type": "BoxCollider", "size": [20, 6, 1], "isTrigger": true}]},
  {"name": "Probe", "components": [{"type": "TextureRayCast", "pCoordlimits": [0.9, 0], "layer": 1536,
                                    "probeInterval": 0.1}]}]})";

class TextureRayCastTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene(kSurfaces);
        builder = object("Track").getComponent<TrackBuilder>();
        ASSERT_TRUE(builder && builder->built());
        probe = object("Probe").getComponent<TextureRayCast>();
        halfWidth = builder->trackDescription().width * 0.5f;
        // The mud lies on the road 300 m along, the checkpoint volume (drawing nothing) 200 m along.
        place(object("Mud"), 300, 0, 0.01f);
        place(object("Checkpoint"), 200, 0, 1.0f);
        stepFrames(1);
    }
    // Puts an object `lateral` metres right of the centre line, `distance` metres along the lap.
    void place(SceneObject& o, float distance, float lateral, float up) {
        const CentreLineSample s = builder->centreLine().at(distance);
        o.transform().setPosition(s.position + s.right * lateral + Vec3(0, up, 0));
    }
    void rideFreely(bool freeRide) {
        store().setInt(keys::FreeMode, freeRide ? 1 : 0);
        engine->service<SceneGameMode>().forget();
    }
    TrackBuilder* builder = nullptr;
    TextureRayCast* probe = nullptr;
    float halfWidth = 0;
};

TEST_F(TextureRayCastTest, TheRoadsEdgeBandByTextureCoordinateAndMudAreOffTheTrack) {
    // The road's u runs 0..1 across it from the left edge; the outer tenth each side is the band.
    struct Case {
        const char* where;
        float distance, lateralShare;  // share of the half width, right positive
        bool freeRide, before, expected;
    };
    const Case cases[] = {
        {"the middle of the road", 100, 0.0f, false, true, false},
        {"inside the band on the right", 100, 0.7f, false, false, false},
        {"the band at the right edge", 100, 0.9f, false, false, true},
        {"the band at the left edge", 100, -0.9f, false, false, true},
        {"the band at the left edge further on", 900, -0.92f, false, false, true},
        {"the edge band in free ride leaves the flag clear", 100, 0.9f, true, false, false},
        {"the road's middle in free ride leaves the flag set", 100, 0.0f, true, true, true},
        {"mud", 300, 0.0f, false, false, true},
        {"mud in free ride too", 300, 0.0f, true, false, true},
        {"the grass beside the road", 100, 1.6f, false, true, false},
        // A volume that draws nothing is looked through: the road under it decides.
        {"the road's band under a checkpoint volume", 200, 0.9f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        rideFreely(c.freeRide);
        probe->outoftrack = c.before;
        place(probe->object(), c.distance, c.lateralShare * halfWidth, 0.3f);
        probe->Probe();
        EXPECT_EQ(probe->outoftrack, c.expected);
    }
}

TEST_F(TextureRayCastTest, TheProbeLooksOnItsOwnAndNothingUnderItChangesNothing) {
    rideFreely(false);
    place(probe->object(), 100, 0.9f * halfWidth, 0.3f);
    stepSeconds(0.3);
    EXPECT_TRUE(probe->outoftrack) << "the probe casts every interval without being asked";
    EXPECT_GT(probe->pCoord.x, 0.9f) << "the coordinate under the bike is kept";
    probe->object().transform().setPosition(Vec3(0, 5000, 0));
    stepSeconds(0.3);
    EXPECT_TRUE(probe->outoftrack) << "with nothing below the flag stays as it was";
}

class OffTrackRuleTest : public VehicleFixture {};

TEST_F(OffTrackRuleTest, EnteringCutsSpeedOnceAndHoldsTheBikeBackLeavingGivesBackWhatWasRemembered) {
    SceneObject& bikeObject = buildMotorcycle(*engine, Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
    auto* bike = bikeObject.getComponent<MotorcycleController>();
    auto* body = bikeObject.getComponent<RigidBody>();
    auto* rule = bikeObject.addComponent<TextureRayCast>();
    rule->layer = 0;  // the probe sees nothing: the flag is set by hand here
    rule->offTrackPower = 120;
    rule->offTrackSpeedLimit = 90;
    bike->enginePower = 30;
    bike->forwardSpeedLimit = 170;
    cruise(*bike, 80, 60 * 4);
    const float cruising = glm::length(body->velocity());
    ASSERT_GT(cruising, 15.0f);

    rule->outoftrack = true;
    steps(1);
    EXPECT_TRUE(rule->holdingBikeBack());
    EXPECT_NEAR(glm::length(body->velocity()), cruising / 1.5f, cruising * 0.05f) << "a third of the speed, once";
    EXPECT_FLOAT_EQ(bike->enginePower, 120 / MotorcycleRaceVehicle::kPowerUnitsPerKilowatt);
    EXPECT_FLOAT_EQ(bike->forwardSpeedLimit, 90);
    const float afterCut = glm::length(body->velocity());
    steps(1);
    EXPECT_GT(glm::length(body->velocity()), afterCut * 0.9f) << "staying off the track does not cut again";

    // A finish sets the power to 0 meanwhile; leaving gives back what was remembered over it.
    bike->enginePower = 0;
    rule->outoftrack = false;
    steps(1);
    EXPECT_FALSE(rule->holdingBikeBack());
    EXPECT_FLOAT_EQ(bike->enginePower, 30);
    EXPECT_FLOAT_EQ(bike->forwardSpeedLimit, 170);

    // A bike already weaker than the limits is not made stronger by them.
    bike->enginePower = 5;
    bike->forwardSpeedLimit = 60;
    rule->outoftrack = true;
    steps(1);
    EXPECT_FLOAT_EQ(bike->enginePower, 5);
    EXPECT_FLOAT_EQ(bike->forwardSpeedLimit, 60);
}

}  // namespace
}  // namespace ks::test
