// The quad bike's car controller and its chase camera: driving, turning, boost, standing still
// without input, the upright reset, camera placement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/car_chase_camera.h"
#include "tests/engine/vehicles/vehicle_test_support.h"

namespace ks::test {
namespace {

class CarTest : public VehicleFixture {
protected:
    // Builds a quad bike just above the ground and points quad at it. A second call redirects quad
    // to the newer vehicle, so tests with two cars keep the returned references.
    CarController& spawn(const Vec3& at = Vec3(0, 0.05f, 0)) {
        quad = &buildQuadBike(*engine, at);
        return *quad->getComponent<CarController>();
    }
    SceneObject* quad = nullptr;
};

TEST_F(CarTest, DrivesUpToItsMaximumSpeed) {
    CarController& car = spawn();
    car.maxSpeed = 50;
    car.throttle = 1;
    float fastest = 0;
    // Ten seconds at 60 steps each. The peak is kept rather than the last speed, so a brief
    // overshoot of the cap is caught too.
    for (int i = 0; i < 60 * 10; ++i) {
        steps(1);
        fastest = std::max(fastest, car.speedKmh());
    }
    EXPECT_GT(fastest, 45);
    EXPECT_LT(fastest, 52);
    EXPECT_GT(quad->transform().position().z, 50);
    // Without steering the car must run straight along z, with hardly any drift to the side.
    EXPECT_NEAR(quad->transform().position().x, 0, 0.5f);
    EXPECT_TRUE(car.grounded());
}

TEST_F(CarTest, NeverMovesWithoutInput) {
    CarController& car = spawn();
    // Half a second to settle on the suspension, so that sinking from the spawn height is not
    // counted as movement.
    steps(30);
    const Vec3 settled = quad->transform().position();
    steps(60 * 5);
    EXPECT_LT(glm::length(quad->transform().position() - settled), 0.05f);
    EXPECT_LT(car.speedKmh(), 0.1f);
}

TEST_F(CarTest, SteeringTurnsTheWayItIsTold) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        // Each direction gets a fresh engine, and with it a new track, which has to exist before
        // the car is spawned on it.
        recreate(testConfig());
        track = TestTrack::build(*engine);
        CarController& car = spawn();
        car.throttle = 0.6f;
        steps(60 * 2);
        car.steering = steer;
        steps(60 * 2);
        const float heading = quad->transform().eulerAngles().y;
        // The car starts at heading 0, so its yaw is the angle turned. A left turn may read as
        // 330, which wraps to -30; times the steering of -1 that gives 30 and passes the same
        // check.
        const float turned = wrapAngle180(heading);
        EXPECT_GT(turned * steer, 20) << "positive steering turns right (yaw grows)";
        EXPECT_LT(std::abs(wrapAngle180(quad->transform().eulerAngles().z)), 15) << "stays on its wheels";
    }
}

TEST_F(CarTest, BoostAcceleratesHarderAndRaisesTheCap) {
    // Both cars run through the same steps, 8 units apart, so the boost is the only difference
    // between them.
    CarController& plain = spawn(Vec3(-4, 0.05f, 0));
    CarController& boosted = spawn(Vec3(4, 0.05f, 0));
    plain.maxSpeed = boosted.maxSpeed = 40;
    boosted.boostInput = 1;
    plain.throttle = boosted.throttle = 1;
    steps(60 * 10);
    EXPECT_LT(plain.speedKmh(), 42);
    EXPECT_GT(boosted.speedKmh(), 50);
    // The boost raises the cap by boostSpeed at most, with 2 km/h of tolerance.
    EXPECT_LT(boosted.speedKmh(), 40 + boosted.boostSpeed + 2);
}

TEST_F(CarTest, BoostBurnsTheNitroReserveAndStopsWhenItIsEmpty) {
    CarController& car = spawn();
    car.maxSpeed = 40;
    car.nitroDrain = 50;  // two seconds of boost
    car.throttle = 1;
    car.boostInput = 1;
    steps(60 * 1);
    // One second at a drain of 50 leaves half of the full reserve of 100.
    EXPECT_NEAR(car.nitroReserve, 50, 2);
    steps(60 * 2);
    EXPECT_EQ(car.nitroReserve, 0);
    // Held on an empty reserve, the boost gives nothing: the car stays under its own cap.
    steps(60 * 4);
    EXPECT_EQ(car.nitroReserve, 0);
    EXPECT_LT(car.speedKmh(), 42);
    car.boostInput = 0;
    steps(60 * 5);
    // Releasing the boost starts the refill from zero, so five seconds bring back five times the
    // rate per second.
    EXPECT_NEAR(car.nitroReserve, 5 * car.nitroRegeneration, 1);
    // Comparisons with NaN are false, so it can slip past range checks; the reserve has to keep
    // refilling all the same.
    car.boostInput = std::nanf("");
    const float before = car.nitroReserve;
    steps(60);
    EXPECT_GT(car.nitroReserve, before) << "a broken input is no boost";
}

TEST_F(CarTest, BrakesAndThenReverses) {
    CarController& car = spawn();
    car.throttle = 1;
    steps(60 * 4);
    const float fast = car.forwardSpeedKmh();
    // Negative throttle first slows the car and then drives it backwards. The signed forward speed
    // tells the two phases apart: below 1 after four seconds, below -5 after three more.
    car.throttle = -1;
    steps(60 * 4);
    EXPECT_GT(fast, 40);
    EXPECT_LT(car.forwardSpeedKmh(), 1);
    steps(60 * 3);
    EXPECT_LT(car.forwardSpeedKmh(), -5);
    EXPECT_GE(car.forwardSpeedKmh(), -car.reverseSpeed - 1);
}

TEST_F(CarTest, UprightResetKeepsHeadingZeroesPitchAndRollAndRaisesThreeUnits) {
    CarController& car = spawn();
    steps(30);
    // Nearly on its back: pitched 20 degrees, heading 75 and rolled 170.
    quad->transform().setPositionAndRotation(Vec3(10, 0.5f, 5), quatFromEuler(Vec3(20, 75, 170)));
    steps(1);
    // Read after the step, since that step may already have moved the body. The reset is then
    // compared without stepping, so gravity cannot blur the 3 units.
    const Vec3 before = quad->transform().position();
    const float headingBefore = quad->transform().eulerAngles().y;
    car.uprightReset();
    const Vec3 angles = quad->transform().eulerAngles();
    EXPECT_NEAR(quad->transform().position().y, before.y + 3, 1e-4f);
    EXPECT_NEAR(quad->transform().position().x, before.x, 1e-4f);
    EXPECT_NEAR(wrapAngle180(angles.x), 0, 1e-3f);
    EXPECT_NEAR(wrapAngle180(angles.z), 0, 1e-3f);
    EXPECT_NEAR(angles.y, headingBefore, 1e-2f);
    // Time to drop from the raised position and come to rest; an up vector above 0.98 means a tilt
    // under about 11.5 degrees.
    steps(60 * 2);
    EXPECT_TRUE(car.grounded());
    EXPECT_GT(glm::dot(quad->transform().up(), kUp), 0.98f);
}

TEST_F(CarTest, ChaseCameraSitsBehindAndAboveItsTarget) {
    CarController& car = spawn();
    SceneObject& cameraObject = engine->createObject("Camera");
    auto* camera = cameraObject.addComponent<CarChaseCamera>();
    camera->setTarget(quad);
    camera->distance = 8;
    camera->height = 2;
    car.throttle = 0.5f;
    steps(60 * 4);
    const Vec3 offset = cameraObject.transform().position() - quad->transform().position();
    const Vec3 heading = quad->transform().forward();
    EXPECT_NEAR(offset.y, 2, 0.3f);
    // The flat part of the offset along the heading is negative behind the car; -6 rather than -8
    // leaves room for the lag.
    EXPECT_LT(glm::dot(offset, Vec3(heading.x, 0, heading.z)), -6);  // behind, trailing a little
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), heading), 0.8f);
    // Without auto-focus it looks at the vehicle itself rather than ahead of it.
    camera->autoFocus = false;
    // Places the camera at once, so the next lines can check it without a step.
    camera->snap();
    const Vec3 toTarget = glm::normalize(quad->transform().position() + Vec3(0, 0.5f, 0) - cameraObject.transform().position());
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), toTarget), 0.999f);
}

TEST_F(CarTest, ChaseCameraWithoutATargetStaysPut) {
    SceneObject& cameraObject = engine->createObject("Camera");
    cameraObject.transform().setPosition(Vec3(1, 2, 3));
    cameraObject.addComponent<CarChaseCamera>();
    steps(10);
    EXPECT_EQ(cameraObject.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace ks::test
