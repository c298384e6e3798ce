/*
 * Checks the chase camera's rules and its movement over many frames, without the BikeCamera
 * component or a simulated motorcycle. The bike and rider are bare scene objects that a test moves
 * by hand before calling film(), which runs the camera update with its own time step. The chase
 * object carries the chosen view and the smoothing velocity from one update to the next, so the
 * order of film() calls matters. The subject points at the fixture's list of fixed views, so a
 * change to that list takes effect on the next update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "game/vehicles/cameras/bike_chase_camera.h"
#include "game/vehicles/cameras/camera_math.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

TEST(BikeChaseCameraRules, FieldOfViewFollowsSpeedWithinFiftyToSixty) {
    struct Row {
        float speed, fieldOfView;
    };
    // The view widens by one degree for every 10 of speed: 75 gives 50 + 7.5 = 57.5. It stops at
    // 60 from speed 100 on, and a negative or NaN speed falls back to 50.
    for (const Row row : {Row{0, 50}, Row{75, 57.5f}, Row{100, 60}, Row{120, 60}, Row{-30, 50},
                          Row{std::numeric_limits<float>::quiet_NaN(), 50}}) {
        EXPECT_FLOAT_EQ(BikeChaseCamera::fieldOfViewForSpeed(row.speed), row.fieldOfView) << "speed " << row.speed;
    }
}

TEST(BikeChaseCameraRules, ViewsCycleThroughChaseAndEveryFixedView) {
    BikeChaseCamera chase;
    std::vector<int> seen;
    // View 0 is the chase view and 1 to 2 are the fixed ones, so the third press wraps to 0 and
    // the fourth shows that the cycle goes on.
    for (int press = 0; press < 4; ++press) {
        chase.switchToNextView(2);
        seen.push_back(chase.Switch);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    chase.switchToLastView(2);
    EXPECT_EQ(chase.Switch, 2);
    chase.switchToChaseView();
    EXPECT_EQ(chase.Switch, 0);
}

TEST(BikeChaseCameraRules, FreeModePreset) {
    BikeChaseCamera chase;
    // The preset must replace the values a new camera has, such as the 5 m distance, 1 m height
    // and 20 degree pitch that the chase view test relies on.
    chase.applyFreeModePreset();
    EXPECT_FLOAT_EQ(chase.smooth, 0.2f);
    EXPECT_FLOAT_EQ(chase.distance, 7);
    EXPECT_FLOAT_EQ(chase.height, 1.7f);
    EXPECT_FLOAT_EQ(chase.Angle, 12);
}

TEST(CameraMath, SmoothDampAngleTakesTheShortWayAndNeverOvershoots) {
    float velocity = 0;
    // From 350 toward 10 is 20 degrees forward, not 340 back.
    const float first = camera_math::smoothDampAngle(350, 10, velocity, 0.3f, 1.0f / 60);
    EXPECT_GT(first, 350);
    float value = first;
    // Ten seconds of steps, far longer than the 0.3 s smoothing time. The velocity is carried from
    // call to call, and the result is not wrapped: the target 10 is approached as 370, with a
    // little room for rounding.
    for (int i = 0; i < 600; ++i) {
        value = camera_math::smoothDampAngle(value, 10, velocity, 0.3f, 1.0f / 60);
        EXPECT_LE(value, 370.0001f);
    }
    EXPECT_NEAR(value, 370, 1e-3);
}

class BikeChaseCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        bike = &engine->createObject("Bike");
        rider = &engine->createObject("Rider", bike);
        // As a child of the bike the rider moves along with it, always one metre up in the bike's
        // own space.
        rider->transform().setLocalPosition(Vec3(0, 1, 0));
        cameraObject = &engine->createObject("Camera");
        lens = cameraObject->addComponent<Camera>();
        subject.bike = bike;
        subject.rider = rider;
        subject.switchViews = &views;
    }
    void film(int frames, float dt = 1.0f / 60, bool switchPressed = false) {
        // The switch counts as pressed on the first frame only, so one film() call is one press
        // however many frames it runs.
        for (int i = 0; i < frames; ++i) chase.updateChaseCamera(cameraObject->transform(), lens, subject, switchPressed && i == 0, dt);
    }
    SceneObject& addView(Vec3 position, Vec3 euler) {
        SceneObject& view = engine->createObject("View");
        view.transform().setPositionAndRotation(position, quatFromEuler(euler));
        // The place in the list decides the view number: the first view added is Switch 1.
        views.push_back(&view);
        return view;
    }

    BikeChaseCamera chase;
    BikeChaseSubject subject;
    std::vector<Ref<SceneObject>> views;
    SceneObject* bike = nullptr;
    SceneObject* rider = nullptr;
    SceneObject* cameraObject = nullptr;
    Camera* lens = nullptr;
};

TEST_F(BikeChaseCameraTest, ChaseViewSitsBehindAndAboveAtTheFixedPitch) {
    bike->transform().setPositionAndRotation(Vec3(10, 0, 20), quatFromEuler(Vec3(0, 90, 0)));
    subject.speed = 75;
    // Four seconds let the smoothed heading settle before the position is compared to a
    // millimetre.
    film(240);
    const Vec3 euler = cameraObject->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 20, 1e-2);
    EXPECT_NEAR(euler.y, 90, 1e-2);
    // Bike heading +X: the camera is 5 m back along its own backward direction, which is tilted
    // up by the pitch, plus 1 m of height.
    const Vec3 expected = Vec3(10, 1, 20) + quatFromEuler(Vec3(20, 90, 0)) * Vec3(0, 0, -5);
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), expected), 0, 1e-3);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 57.5f);
}

TEST_F(BikeChaseCameraTest, ZeroSmoothingFollowsTheHeadingAlmostAtOnce) {
    chase.smooth = 0;
    bike->transform().setEulerAngles(Vec3(0, 120, 0));
    film(1);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 120, 0.01);
}

TEST_F(BikeChaseCameraTest, ANonFiniteSmoothingStateIsReset) {
    // An infinite velocity would spoil every later angle if it were fed back into the smoothing,
    // so it has to be dropped before the heading can settle.
    chase.yVelocity = std::numeric_limits<float>::infinity();
    bike->transform().setEulerAngles(Vec3(0, 30, 0));
    film(120);
    EXPECT_TRUE(std::isfinite(chase.yVelocity));
    EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 30, 0.5);
}

TEST_F(BikeChaseCameraTest, CrashViewOnlyTurnsTowardTheRider) {
    film(60);
    const Vec3 before = cameraObject->transform().position();
    subject.crashed = true;
    // The bike moves away after the crash, so a camera that still followed would leave its place.
    bike->transform().setPosition(Vec3(8, 0, 30));
    film(30);
    const Transform& camera = cameraObject->transform();
    EXPECT_EQ(camera.position(), before);
    const Vec3 toRider = glm::normalize(rider->transform().position() - camera.position());
    // A dot product above 0.9999 means the camera points within about 0.8 degrees of the rider.
    EXPECT_GT(glm::dot(camera.forward(), toRider), 0.9999f);
}

TEST_F(BikeChaseCameraTest, FixedViewJumpsToItsPlaceAndTurnsTowardItsRotation) {
    addView(Vec3(3, 4, 5), Vec3(10, 200, 0));
    film(1, 1.0f / 60, true);
    EXPECT_EQ(chase.Switch, 1);
    const Transform& camera = cameraObject->transform();
    EXPECT_EQ(camera.position(), Vec3(3, 4, 5));
    // After one frame the position is already exact while the rotation is still on its way; five
    // more seconds bring it in.
    EXPECT_GT(camera_math::angleBetween(camera.rotation(), quatFromEuler(Vec3(10, 200, 0))), 1);
    film(300);
    EXPECT_LT(camera_math::angleBetween(camera.rotation(), quatFromEuler(Vec3(10, 200, 0))), 0.1f);
}

TEST_F(BikeChaseCameraTest, ViewBeyondASwappedVehiclesViewsFallsBackToTheChaseView) {
    addView(Vec3(0, 5, 0), Vec3(0, 0, 0));
    addView(Vec3(0, 9, 0), Vec3(0, 0, 0));
    chase.switchToLastView(views.size());
    film(1);
    EXPECT_EQ(cameraObject->transform().position(), Vec3(0, 9, 0));
    // Switch is still 2 while the list holds one view, so the stale number must be caught before
    // it is used as an index.
    views.pop_back();  // the new vehicle has one view only
    film(1);
    EXPECT_EQ(chase.Switch, 0);
    subject.switchViews = nullptr;  // and one with none at all
    chase.Switch = 3;
    film(1);
    EXPECT_EQ(chase.Switch, 0);
}

TEST_F(BikeChaseCameraTest, DestroyedFixedViewFallsBackWithAWarning) {
    SceneObject& view = addView(Vec3(0, 5, 0), Vec3(0, 0, 0));
    chase.Switch = 1;
    // The list keeps its entry for the destroyed view, so view 1 is still within range and only
    // the dead reference reveals the loss.
    engine->destroyImmediate(view);
    film(1);
    EXPECT_EQ(chase.Switch, 0);
    EXPECT_TRUE(log->contains("fixed view 1 is gone"));
}

TEST_F(BikeChaseCameraTest, WithoutABikeNothingMoves) {
    subject.bike = nullptr;
    cameraObject->transform().setPosition(Vec3(1, 2, 3));
    film(10, 1.0f / 60, true);
    EXPECT_EQ(cameraObject->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(chase.Switch, 0);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

TEST_F(BikeChaseCameraTest, TheFirstViewOfABikeAndOfARespawnedOneIsFromBehind) {
    // A camera left facing across the road would otherwise swing round over the first frames.
    cameraObject->transform().setEulerAngles(Vec3(0, -90, 0));
    bike->transform().setEulerAngles(Vec3(0, 80, 0));
    film(1);
    EXPECT_NEAR(cameraObject->transform().eulerAngles().y, 80, 0.01) << "a new bike is filmed from behind at once";
    // A turn of 90 degrees in one frame: the bounds below rule out both a camera that stays at 80
    // and one that jumps to 170.
    bike->transform().setEulerAngles(Vec3(0, 170, 0));
    film(1);
    const float smoothed = cameraObject->transform().eulerAngles().y;
    EXPECT_GT(smoothed, 80.5f);
    EXPECT_LT(smoothed, 160) << "an ordinary turn is still followed smoothly";
    // Called before the bike is turned, so the jump must use the heading found at the next update,
    // not the one at the time of the call.
    chase.snapBehindBike();
    bike->transform().setEulerAngles(Vec3(0, -20, 0));
    film(1);
    // The transform may report this heading as 340, so it is wrapped to the range around zero
    // before the comparison.
    EXPECT_NEAR(wrapAngle180(cameraObject->transform().eulerAngles().y), -20, 0.01) << "a respawn jumps too";
    // A leftover turning speed would swing the camera past the new heading on the following
    // frames.
    EXPECT_EQ(chase.yVelocity, 0);
}

}  // namespace
}  // namespace ks::test
