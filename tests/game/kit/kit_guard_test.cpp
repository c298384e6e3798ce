// Wheels that cannot be driven (no size, no top speed) roll freely instead of poisoning the
// simulation with infinities.
#include <cmath>
#include <functional>

#include "engine/physics/hinge_joint.h"
#include "game/vehicles/kit/wheel.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

// Spoils a bike that has already settled on the ground, holds the gas for two seconds, then checks
// that each wheel's traction force, motor values and position are finite and that the bike has
// hardly moved. The parameterized fixture runs this one body for every GuardCase, whose function
// makes the vehicle undrivable in its own way.
struct GuardCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* label;
    std::function<void(kit::Vehicle&)> spoil;
};

class KitGuardTest : public KitFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(KitGuardTest, AnUndrivableWheelStaysFiniteAndTheVehicleStandsStill) {
    loadGround({kBike});
    stepSeconds(0.5);
    // Done after half a second of normal running, so the change hits wheels already in use, and
    // before the gas, so the throttle acts on the spoilt values.
    GetParam().spoil(vehicle(kBike));
    controller(kBike).GasDown();
    stepSeconds(2);
    for (kit::Wheel* wheel : object(kBike).getComponentsInChildren<kit::Wheel>()) {
        SCOPED_TRACE(wheel->object().name());
        EXPECT_TRUE(std::isfinite(wheel->tractionForce));
        const JointMotor motor = wheel->joint->motor;
        EXPECT_TRUE(std::isfinite(motor.targetVelocity));
        EXPECT_TRUE(std::isfinite(motor.force));
        EXPECT_TRUE(allFinite(wheel->object().transform().position()));
    }
    EXPECT_TRUE(allFinite(pose(kBike).position()));
    // This bounds z itself, not the distance from a start, so it relies on loadGround placing the
    // bike near z = 0.
    EXPECT_LT(std::abs(pose(kBike).position().z), 1.f) << "an undrivable bike drove off";
    EXPECT_TRUE(log->contains("its motor stays off"));
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, KitGuardTest,
    ::testing::Values(GuardCase{"noTopSpeed",
                                [](kit::Vehicle& v) {
                                    v.parameters.maxVelocityMPS = 0;
                                    v.SetWheels();
                                }},
                      GuardCase{"wheelOfNoSize",
                                [](kit::Vehicle& v) {
                                    for (const Ref<kit::Wheel>& wheel : v.wheels) {
                                        wheel->radius = 0;
                                        wheel->horsepower += 1;  // a change of tuning sets the motor again
                                    }
                                }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ks::test
