// Slowed time of flips and ramp jumps: the waits run on scaled time, the controls come back.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/modes/stunt/stunt_slow_motion.h"
#include "game/modes/stunt/stunt_trick_rules.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// Puts one StuntSlowMotion through tricks on a motorcycle and reads back the engine's time scale,
// running() and whether the bike's controller is enabled. SetUp gives the bike its "Player" tag,
// body and controller first, because vehicle() resolves a StuntVehicle from that object on each
// call. The slow motion lives on a separate object, so a test can destroy it and still inspect the
// bike.
class StuntSlowMotionTest : public test::EngineFixture {
protected:
    void SetUp() override {
        bike = &engine->createObject("Bike");
        bike->setTag("Player");
        bike->addComponent<RigidBody>();
        controller = bike->addComponent<MotorcycleController>();
        slowMotion = engine->createObject("StuntVolumes").addComponent<StuntSlowMotion>();
    }
    StuntVehicle vehicle() { return StuntVehicle::fromContact(*bike); }
    double scale() { return engine->time().timeScale(); }

    SceneObject* bike = nullptr;
    MotorcycleController* controller = nullptr;
    StuntSlowMotion* slowMotion = nullptr;
};

TEST_F(StuntSlowMotionTest, FlipsAndRampJumpsLastTheirScaledTime) {
    struct Case {
        const char* name;
        bool takeControl;
        float scaledSeconds;
        double realSeconds;  // at half speed
    } const cases[] = {
        {"a flip takes the controls for 1 s of game time", true, stunt_rules::kFlipScaledSeconds, 2.0},
        {"a ramp jump keeps them for its 1.4 s", false, stunt_rules::kJumpRampScaledSeconds, 2.8},
    };
    for (const Case& c : cases) {
        slowMotion->begin(vehicle(), c.takeControl, c.scaledSeconds);
        EXPECT_DOUBLE_EQ(scale(), 0.5) << c.name;
        // Steps are in real time: 1.9 s at half speed is 0.95 s of the flip's 1 s, and the 0.2 s
        // below brings it to 1.05 s. The ramp jump goes from 1.35 s to 1.45 s around its 1.4 s.
        stepSeconds(c.realSeconds - 0.1);
        EXPECT_TRUE(slowMotion->running()) << c.name << ": still slowed just before its end";
        EXPECT_DOUBLE_EQ(scale(), 0.5) << c.name;
        EXPECT_EQ(controller->enabled(), !c.takeControl) << c.name;
        stepSeconds(0.2);
        EXPECT_FALSE(slowMotion->running()) << c.name;
        EXPECT_DOUBLE_EQ(scale(), 1.0) << c.name;
        EXPECT_TRUE(controller->enabled()) << c.name << ": the controls are back";
    }
}

TEST_F(StuntSlowMotionTest, ASecondTrickRestartsTheWaitAndLeavesNoControlsOff) {
    SceneObject& other = engine->createObject("Bike2");
    other.setTag("Player");
    other.addComponent<RigidBody>();
    auto* otherController = other.addComponent<MotorcycleController>();

    slowMotion->begin(vehicle(), true, 1.0f);
    stepSeconds(1.5);
    slowMotion->begin(StuntVehicle::fromContact(other), true, 1.0f);
    EXPECT_TRUE(controller->enabled()) << "the first bike gets its controls back at once";
    EXPECT_FALSE(otherController->enabled());
    // The first wait had used 0.75 s of its 1 s. Had it carried over, it would run out during this
    // stretch; a fresh wait stands at 0.75 s here and passes 1 s after the next 0.7 s.
    stepSeconds(1.5);
    EXPECT_TRUE(slowMotion->running()) << "the wait restarted with the second trick";
    stepSeconds(0.7);
    EXPECT_DOUBLE_EQ(scale(), 1.0);
    EXPECT_TRUE(otherController->enabled());
}

TEST_F(StuntSlowMotionTest, LeavingMidTrickRestoresTimeAndControls) {
    slowMotion->begin(vehicle(), true, 1.0f);
    stepSeconds(0.5);
    // Only 0.25 s of game time has passed, so the wait never reaches its end and the teardown
    // itself has to undo the slowdown.
    engine->destroyImmediate(slowMotion->object());
    EXPECT_DOUBLE_EQ(scale(), 1.0);
    EXPECT_TRUE(controller->enabled());
}

}  // namespace
}  // namespace ks
