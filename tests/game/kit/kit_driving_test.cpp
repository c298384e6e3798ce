// The kit vehicles on the ground: they settle on their suspension, drive, steer and climb.
#include <cmath>

#include "engine/physics/hinge_joint.h"
#include "game/vehicles/kit/absorber.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

// The parameter is the template name, so each test below runs once for the bike and once for the
// quad.
class KitDrivingTest : public KitFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(KitDrivingTest, SettlesOnItsSuspensionUprightAndAtRest) {
    const char* name = GetParam();
    loadGround({name});
    stepSeconds(2);
    // Uprightness is the cosine of the tilt from world up: 0.98 allows about 11 degrees, while the
    // 0.7 accepted on the ramp allows about 45.
    EXPECT_GT(uprightness(name), 0.98f);
    // The chassis hangs on its arms above the ground: it neither fell onto its belly nor floats.
    const float height = pose(name).position().y;
    EXPECT_GT(height, -0.15f);
    EXPECT_LT(height, 0.03f);
    EXPECT_LT(std::abs(object(name).getComponent<RigidBody>()->velocity().y), 0.2f);
    for (kit::AngularAbsorber* arm : object(name).getComponentsInChildren<kit::AngularAbsorber>()) {
        const float angle = arm->joint->angle();
        SCOPED_TRACE(arm->object().name());
        EXPECT_GT(std::abs(angle), 0.5f) << "the arm carries no load";
        // One degree of play is allowed past the limit, because a joint under load can overshoot
        // its stop slightly.
        EXPECT_LT(std::abs(angle), arm->parameters.limit + 1) << "the arm sits on its stop";
    }
}

TEST_P(KitDrivingTest, DrivesForwardOnTheThrottleAndStaysUpright) {
    const char* name = GetParam();
    loadGround({name});
    // The vehicle is created 2 cm above the ground, so it settles for a second before the starting
    // point is read.
    stepSeconds(1);
    const Vec3 start = pose(name).position();
    controller(name).GasDown();
    stepSeconds(3);
    const Vec3 travelled = pose(name).position() - start;
    EXPECT_GT(travelled.z, 10.f);
    // Drift to the side may reach 30% of the way forward, a course about 17 degrees off straight
    // ahead.
    EXPECT_LT(std::abs(travelled.x), 0.3f * travelled.z);
    EXPECT_GT(speed(name), 5.f);
    EXPECT_GT(uprightness(name), 0.9f);
}

TEST_P(KitDrivingTest, TurnsTheWayTheBarsAreTurned) {
    const char* name = GetParam();
    for (const float side : {1.f, -1.f}) {
        SCOPED_TRACE(side > 0 ? "right" : "left");
        // The ground is loaded anew for each side, since the vehicle from the first pass is
        // already turned and its throttle and steering were never released.
        loadGround({name});
        stepSeconds(0.5);
        controller(name).GasDown();
        stepSeconds(2);
        const float before = heading(name);
        side > 0 ? controller(name).RightDown() : controller(name).LeftDown();
        stepSeconds(1.5);
        // Wrapping keeps a turn across the half circle small: from 170 to -170 degrees is -340 as
        // a plain difference but 20 once wrapped. Multiplying by side then makes a correct left
        // turn positive too.
        const float turned = wrapAngle180(heading(name) - before);
        EXPECT_GT(turned * side, 10.f) << "turned " << turned << " degrees";
        EXPECT_GT(uprightness(name), 0.8f);
    }
}

TEST_P(KitDrivingTest, ClimbsARamp) {
    const char* name = GetParam();
    loadGround({name}, 12);
    stepSeconds(0.5);
    controller(name).GasDown();
    // The highest point is kept rather than the last one, because within these four seconds the
    // vehicle may pass the top of the ramp, about 4.2 m up, and come down again.
    float highest = 0;
    for (int step = 0; step < 40; ++step) {
        stepSeconds(0.1);
        highest = std::max(highest, pose(name).position().y);
    }
    // Up the plank's 20 m at 12 degrees: more than a metre above the ground, wheels down.
    EXPECT_GT(highest, 1.f);
    EXPECT_GT(uprightness(name), 0.7f);
}

// The parameter is turned into a std::string so that the comparison is by text and not by pointer.
// The result becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(KitVehicles, KitDrivingTest, ::testing::Values(kBike, kQuad),
                         [](const auto& info) { return std::string(info.param) == kBike ? "Bike" : "Quad"; });

}  // namespace
}  // namespace ks::test
