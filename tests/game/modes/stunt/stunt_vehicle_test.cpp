// Stunt volumes find the vehicle afresh at each contact, from the root of whatever touched them.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/vehicles/bike_respawn.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// Builds small vehicles of a root and one wheel, then hands StuntVehicle::fromContact the wheel,
// as a physics contact would. The result must lead back to the tagged root, tell a motorcycle from
// a quad bike by the controller found there, and move the whole vehicle through placeAt. The
// controller type is a template argument, so both kinds share the same hierarchy.
class StuntVehicleTest : public test::EngineFixture {
protected:
    // A player vehicle root with a wheel child, driven by the controller type given.
    template <class Controller>
    SceneObject& vehicle(const char* name, const char* tag = "Player") {
        SceneObject& root = engine->createObject(name);
        root.setTag(tag);
        root.addComponent<RigidBody>();
        root.addComponent<Controller>();
        engine->createObject("Wheel", &root).transform().setLocalPosition(Vec3(0, -0.4f, 0.7f));
        return root;
    }
    SceneObject& wheelOf(SceneObject& root) { return root.child(0); }
};

TEST_F(StuntVehicleTest, EachContactFindsTheVehicleThatTouched) {
    SceneObject& bike = vehicle<MotorcycleController>("Bike");
    const StuntVehicle viaWheel = StuntVehicle::fromContact(wheelOf(bike));
    ASSERT_TRUE(viaWheel) << "a wheel's contact is the bike's";
    EXPECT_EQ(viaWheel.rootObject(), &bike);
    EXPECT_NE(viaWheel.bike(), nullptr);
    EXPECT_FALSE(viaWheel.quadBike());

    // A respawn replaces the bike: the next contact finds the new one, not the wreck.
    engine->destroyImmediate(bike);
    // A StuntVehicle may outlive its bike: it tests false once the root is destroyed, so holders
    // must check it before use.
    EXPECT_FALSE(viaWheel) << "the old vehicle is gone, not dangling";
    SceneObject& respawned = vehicle<MotorcycleController>("Bike");
    EXPECT_EQ(StuntVehicle::fromContact(wheelOf(respawned)).rootObject(), &respawned);

    SceneObject& quad = vehicle<CarController>("Quad");
    const StuntVehicle quadContact = StuntVehicle::fromContact(wheelOf(quad));
    ASSERT_TRUE(quadContact) << "the quad bike drives a car controller, and counts";
    EXPECT_TRUE(quadContact.quadBike());
}

TEST_F(StuntVehicleTest, NoPlayerOrNoControllerIsNoVehicle) {
    SceneObject& opponent = vehicle<MotorcycleController>("Opponent", "Enemy");
    // The opponent has a body and a motorcycle controller, so the "Enemy" tag alone rejects it.
    EXPECT_FALSE(StuntVehicle::fromContact(wheelOf(opponent)));
    SceneObject& prop = engine->createObject("Crate");
    prop.setTag("Player");
    EXPECT_FALSE(StuntVehicle::fromContact(prop)) << "a tagged root without a controller does no trick";
}

TEST_F(StuntVehicleTest, PlacingMovesTheWholeVehicleUpright) {
    SceneObject& quad = vehicle<CarController>("Quad");
    const Vec3 wheelOffset = wheelOf(quad).transform().position() - quad.transform().position();
    // The pose carries a 35 degree roll besides its 90 degree heading, and placeAt has to drop the
    // roll.
    StuntVehicle::fromContact(wheelOf(quad)).placeAt(RespawnPose{Vec3(10, 2, 30), quatFromEuler(Vec3(0, 90, 35))});
    EXPECT_NEAR(glm::length(quad.transform().position() - Vec3(10, 2, 30)), 0.0f, 1e-4f) << "the root moves";
    const Vec3 nowOffset = wheelOf(quad).transform().position() - quad.transform().position();
    // Only lengths are compared, because the new heading swings the wheel's offset round in world
    // space.
    EXPECT_NEAR(glm::length(nowOffset), glm::length(wheelOffset), 1e-4f) << "the wheel stays on the vehicle";
    // Heading leaves the up axis alone, while a kept 35 degree roll would give about 0.82 here.
    EXPECT_NEAR(glm::dot(quad.transform().rotation() * kUp, kUp), 1.0f, 1e-4f) << "put down with no roll";
}

}  // namespace
}  // namespace ks
