// RiderFigure: the rider sits on the generated vehicle's seat with hands on the grips and feet
// on the pegs whatever the family, folds into a tuck at speed and lets go when thrown off.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/vehicle_model.h"
#include "game/race/ai/bike_animation.h"
#include "game/vehicles/rider_figure.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Holds the rider and model of the scene loaded last. Both pointers lead into the current engine's
// scene, so after recreate() they are stale until loadVehicle() runs again.
class RiderFigureTest : public EngineFixture {
protected:
    // The family and the physics component are spliced into the JSON by closing and reopening the
    // raw string, so one template serves all the vehicles tested here. The ground box is 1 high
    // and centred at -0.5, which puts its top at height 0. A failed ASSERT returns from this
    // helper but does not by itself stop the test that called it.
    void loadVehicle(const std::string& family, const std::string& physics) {
        loadScene(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
            {"name": "Bike", "components": [{"type": ")" + physics + R"("}, {"type": "BikeAnimation", "putBackDelay": 1}],
             "children": [{"name": "Body", "components": [{"type": "VehicleModel", "family": ")" + family + R"("}]},
                          {"name": "Rider", "position": [0, 0.85, -0.2], "children": [
                              {"name": "Character 0", "components": [{"type": "RiderFigure", "height": 1.05}]}]}]}]})");
        figure = object("Bike/Rider/Character 0").getComponent<RiderFigure>();
        model = object("Bike/Body").getComponent<VehicleModel>();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(model, nullptr);
    }
    // A missing bone gives a distance of 1e9, which fails a "closer than" check with a readable
    // number instead of dereferencing null.
    float gap(const std::string& bone, const Vec3& target) const {
        SceneObject* part = figure->bone(bone);
        return part ? glm::length(part->transform().position() - target) : 1e9f;
    }
    RiderFigure* figure = nullptr;
    VehicleModel* model = nullptr;
};

TEST_F(RiderFigureTest, HandsGripTheBarsAndFeetStandOnThePegsOnEveryFamily) {
    const std::pair<const char*, const char*> rows[] = {
        {"sport", "MotorcycleRaceVehicle"}, {"cross", "MotorcycleRaceVehicle"}, {"cruiser", "MotorcycleRaceVehicle"},
        {"chopper", "MotorcycleRaceVehicle"}, {"rally", "MotorcycleRaceVehicle"}, {"quad", "CarRaceVehicle"},
        {"quadsport", "MotorcycleRaceVehicle"},
    };
    for (const auto& [family, physics] : rows) {
        // Each family starts in a new engine, so no pose or object of the previous vehicle carries
        // over.
        recreate(testConfig());
        loadVehicle(family, physics);
        // Twenty frames are a third of a second, time for the vehicle and the rider's pose to
        // settle before measuring.
        stepFrames(20);
        const std::string label = std::string(family) + " on " + physics;
        for (bool right : {true, false}) {
            const std::string side = right ? "Right" : "Left";
            EXPECT_LT(gap(side + "Hand", model->gripPosition(right)), 0.02f) << label << " " << side;
            EXPECT_LT(gap(side + "Foot", model->pegPosition(right)), 0.02f) << label << " " << side;
        }
        EXPECT_LT(gap("Hips", model->seatPosition()), 0.08f) << label;
        const Transform& bike = object("Bike").transform();
        // Heights are compared in the bike's own space, so a vehicle that pitches or rests at
        // another height does not change the result.
        const float headHeight = bike.inverseTransformPoint(figure->bone("Head")->transform().position()).y;
        EXPECT_GT(headHeight, bike.inverseTransformPoint(model->seatPosition()).y + 0.4f) << label;
        EXPECT_FALSE(figure->thrown()) << label;
    }
}

TEST_F(RiderFigureTest, TheRiderTucksLowerAsTheSpeedRises) {
    loadVehicle("sport", "MotorcycleRaceVehicle");
    stepFrames(20);
    auto headAboveSeat = [&] {
        const Transform& bike = object("Bike").transform();
        return bike.inverseTransformPoint(figure->bone("Head")->transform().position()).y -
               bike.inverseTransformPoint(model->seatPosition()).y;
    };
    // Taken at rest, before any speed is set, as the height that the tucked pose is compared with.
    const float upright = headAboveSeat();
    EXPECT_EQ(figure->tuck(), 0);
    auto* body = object("Bike").getComponent<RigidBody>();
    // The speed is set directly on the body instead of by riding, so a single frame is enough to
    // see the tuck. The check after it therefore also demands that the tuck follows the speed
    // almost at once.
    body->setVelocity(object("Bike").transform().forward() * 40.f);
    stepFrames(1);
    EXPECT_GT(figure->tuck(), 0.9f);
    EXPECT_LT(headAboveSeat(), upright - 0.05f) << "the head drops behind the screen";
    EXPECT_LT(gap("RightHand", model->gripPosition(true)), 0.02f) << "still holding on in the tuck";
}

TEST_F(RiderFigureTest, AThrownRiderLetsGoOfTheBarsAndClimbsBackOnWhenPutBack) {
    loadVehicle("cross", "MotorcycleRaceVehicle");
    stepFrames(20);
    object("Bike").getComponent<BikeAnimation>()->KnockOff();
    // Two frames are about 0.03 s, far inside the putBackDelay of 1 that loadVehicle() sets, so
    // the rider is still off the bike when checked.
    stepFrames(2);
    EXPECT_TRUE(figure->thrown());
    EXPECT_GT(gap("RightHand", model->gripPosition(true)), 0.3f);
    // This is a world height, which works as height above the ground because the ground's top is
    // at 0.
    EXPECT_LT(figure->bone("Hips")->transform().position().y, 0.5f) << "down on the ground";
    // With the two frames before it this makes about 1.53 s since the fall, past the delay of 1,
    // so the rider has to be back on the grips and pegs.
    stepSeconds(1.5);
    EXPECT_FALSE(figure->thrown());
    EXPECT_LT(gap("RightHand", model->gripPosition(true)), 0.02f);
    EXPECT_LT(gap("LeftFoot", model->pegPosition(false)), 0.02f);
}

}  // namespace
}  // namespace ks::test
