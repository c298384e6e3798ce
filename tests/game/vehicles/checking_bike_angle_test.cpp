#include <gtest/gtest.h>

#include "game/vehicles/cameras/camera_lab_driver.h"
#include "game/vehicles/cameras/checking_bike_angle.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Pitches outside the listed ranges, including the fractional gaps between rows, fall back to
// 17.3.
TEST(CheckingBikeAngleRows, PitchPicksTheFirstMatchingRow) {
    struct Row {
        float pitch, angle;
    };
    const Row rows[] = {
        {300, 5.9f}, {312, 5.9f}, {325, 5.9f},  // nose well down
        {325.5f, 17.3f},                        // the gap between the first two rows
        {326, 0}, {340, 0},
        {341, 9.9f}, {359.9f, 9.9f},
        {45, 69.5f}, {50, 69.5f}, {70, 69.5f},
        {1, 19}, {15, 19}, {30, 19},
        {0, 17.3f}, {0.5f, 17.3f}, {30.5f, 17.3f}, {44, 17.3f}, {71, 17.3f}, {180, 17.3f}, {299, 17.3f},
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(CheckingBikeAngle::angleForPitch(row.pitch), row.angle) << "pitch " << row.pitch;
}

class CheckingBikeAngleTest : public EngineFixture {
protected:
    void SetUp() override {
        SceneObject& host = engine->createObject("BikeCamera");
        chase = host.addComponent<CameraLabDriver>();
        chase->radius = 0;  // stands still
        SceneObject& rig = engine->createObject("Bike");
        bike = &engine->createObject("Body", &rig);
        // The parent's heading of 70 is separate from the body's own pitch of 50, which looks up
        // 69.5.
        rig.transform().setEulerAngles(Vec3(0, 70, 0));
        bike->transform().setLocalEulerAngles(Vec3(50, 0, 0));
    }
    CameraLabDriver* chase = nullptr;
    SceneObject* bike = nullptr;
};

TEST_F(CheckingBikeAngleTest, FindsTheChaseCameraAndEasesItsPitch) {
    CheckingBikeAngle* checker = bike->addComponent<CheckingBikeAngle>();
    // The first step runs as it is created: 20 + (69.5 - 20) * 0.7.
    EXPECT_FLOAT_EQ(chase->Angle, 54.65f);
    // temp holds 20, the angle this ease started from.
    EXPECT_FLOAT_EQ(checker->temp, 20);
    // Each step leaves 0.3 of the gap, so the remaining 14.85 falls below 0.001 after eight more
    // steps.
    stepSeconds(1.05);
    EXPECT_NEAR(chase->Angle, 69.5f, 1e-3);
}

TEST_F(CheckingBikeAngleTest, LerpValueIsClampedToOne) {
    chase->Angle = 20;
    CheckingBikeAngle* checker = bike->addComponent<CheckingBikeAngle>();
    // Creation already moved the angle to 54.65. An unclamped factor of 3 would overshoot to 54.65
    // + 14.85 * 3 = 99.2.
    checker->lerpVal = 3;
    checker->adjustAngle();
    EXPECT_FLOAT_EQ(chase->Angle, 69.5f);
    // A negative factor acts as 0: the target is now 17.3, yet the angle stays put instead of
    // moving away from it.
    checker->lerpVal = -1;
    bike->transform().setLocalEulerAngles(Vec3(0, 0, 0));
    checker->adjustAngle();
    EXPECT_FLOAT_EQ(chase->Angle, 69.5f);
}

TEST_F(CheckingBikeAngleTest, KeepsAdjustingAfterTheBikeIsShownAgain) {
    bike->addComponent<CheckingBikeAngle>();
    // Hiding the bike must not end the repeated adjustment for good. The new pitch of 10 looks up
    // 19.
    bike->setActive(false);
    bike->setActive(true);
    bike->transform().setLocalEulerAngles(Vec3(10, 0, 0));
    stepSeconds(2);
    EXPECT_NEAR(chase->Angle, 19, 1e-3);
}

TEST_F(CheckingBikeAngleTest, WithoutAChaseCameraItDoesNothing) {
    // Removed immediately, so the camera is gone before the checker looks for one.
    engine->destroyImmediate(chase->object());
    CheckingBikeAngle* checker = bike->addComponent<CheckingBikeAngle>();
    stepSeconds(0.5);
    EXPECT_EQ(checker->chaseCamera(), nullptr);
}

}  // namespace
}  // namespace ks::test
