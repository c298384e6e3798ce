/*
 * Checks a camera that follows a rider at a fixed world heading, swings aside on request and later
 * swings back. Each test builds the follower on an inactive camera object, enables it, and then
 * steps time or calls its methods directly. The turn tests watch the flags rotateLeft, rotateRight
 * and reset, which mark the phases of a swing, together with the heading and distance that the
 * swing leaves behind. Their step lengths are chosen to land between those phases, so a change of
 * pace in the follower means changing them too.
 */
#include <gtest/gtest.h>

#include "game/vehicles/cameras/camera_rotate_right_left.h"
#include "game/vehicles/cameras/smooth_follow.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class SmoothFollowTest : public EngineFixture {
protected:
    void SetUp() override {
        rider = &engine->createObject("Rider");
        rider->transform().setPosition(Vec3(0, 2, 0));
        camera = &engine->createObject("Camera");
        camera->setActive(false);  // configured before its first enable, as a scene would
    }
    // Call this before enable(): the heading and the target have to be in place when the component
    // first becomes active.
    SmoothFollow& makeCamera(float restingHeading = 36) {
        follow = camera->addComponent<SmoothFollow>();
        follow->camera_rotaion = restingHeading;
        follow->target = rider;
        return *follow;
    }
    void enable() { camera->setActive(true); }
    SceneObject* rider = nullptr;
    SceneObject* camera = nullptr;
    SmoothFollow* follow = nullptr;
};

TEST_F(SmoothFollowTest, FollowsAtTheWorldHeadingNotTheBikes) {
    makeCamera();
    enable();
    // The rider faces 170 while the camera is expected at 36, so a camera that copied the rider's
    // heading would fail clearly.
    rider->transform().setEulerAngles(Vec3(0, 170, 0));
    stepSeconds(5);
    const Transform& t = camera->transform();
    EXPECT_NEAR(t.eulerAngles().y, 36, 0.05);
    // The rider stands at height 2 and the camera rides 5 above it.
    EXPECT_NEAR(t.position().y, 2 + 5, 0.05);
    Vec3 flat = rider->transform().position() - t.position();
    // Dropping the height leaves the horizontal distance, which is the one that has to be 10.
    flat.y = 0;
    EXPECT_NEAR(glm::length(flat), 10, 0.01);
    // The dot product of two unit vectors is 1 when they agree; 0.9999 allows less than one degree
    // between the view direction and the rider.
    EXPECT_GT(glm::dot(t.forward(), glm::normalize(rider->transform().position() - t.position())), 0.9999f);
    EXPECT_EQ(SmoothFollow::Instance.get(), follow);
}

TEST_F(SmoothFollowTest, LeftTurnSwingsToHundredPullsOutAndReturnsWithoutPullingBackIn) {
    makeCamera();
    enable();
    follow->rotateLeft = true;
    stepSeconds(0.6);  // t grows by 2 per second: the swing needs half a second
    EXPECT_FALSE(follow->rotateLeft);
    EXPECT_EQ(follow->camera_rotaion, 100);
    EXPECT_FLOAT_EQ(follow->distance, 14);
    EXPECT_FALSE(follow->reset);
    // The pause after the swing ends somewhere within these 2.5 s, so by now the return is running
    // but not finished.
    stepSeconds(2.5);
    EXPECT_TRUE(follow->reset);
    // At a quarter of 2 per second t needs 2 s to reach 1, so 2.2 s finishes the return even if it
    // had only just begun.
    stepSeconds(2.2);  // the return runs at a quarter of that pace
    EXPECT_FALSE(follow->reset);
    EXPECT_EQ(follow->camera_rotaion, 36);
    EXPECT_FLOAT_EQ(follow->distance, 14);
    // The heading field is already back at 36; the extra time lets the damped camera itself catch
    // up with it.
    stepSeconds(3);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 36, 0.05);
}

// 36.1 is a heading for which the float interpolation at its end misses -100 and 36.1 by a bit,
// so a swing that waited for exact equality would never end.
TEST_F(SmoothFollowTest, RightTurnEndsWhenItsInterpolationEndsEvenIfTheFloatsMissTheEnd) {
    // The volatile factor keeps the compiler from simplifying the multiplication by one, so the
    // sums below are really computed in floats.
    volatile float one = 1;
    const float resting = 36.1f;
    // These two guard the premise: if the chosen heading did hit both ends exactly, the test would
    // pass without proving anything.
    ASSERT_NE(resting + (-100 - resting) * one, -100.0f);
    ASSERT_NE(-100 + (resting + 100) * one, resting);
    makeCamera(resting);
    enable();
    follow->rotateRight = true;
    stepSeconds(0.6);
    EXPECT_FALSE(follow->rotateRight);
    EXPECT_EQ(follow->camera_rotaion, -100);
    EXPECT_FLOAT_EQ(follow->distance, 10);  // a right turn leaves the distance alone
    stepSeconds(2.5 + 2.2);
    EXPECT_FALSE(follow->reset);
    EXPECT_EQ(follow->camera_rotaion, resting);
    // A finished return leaves t at 0, so the next swing starts from its beginning.
    EXPECT_EQ(follow->t, 0);
}

TEST_F(SmoothFollowTest, TurnZonesAskForRightThenLeftThenNothing) {
    makeCamera();
    enable();
    SceneObject& zoneObject = engine->createObject("Zone");
    auto* zone = zoneObject.addComponent<cameraRotateRightLeft>();
    zone->right = zone->left = true;
    // The zone asks for both turns at once, and the right one wins.
    follow->requestTurn(*zone);
    EXPECT_TRUE(follow->rotateRight);
    EXPECT_FALSE(follow->rotateLeft);
    // No frames run in this test, so the flag is cleared by hand where a finished swing would have
    // cleared it.
    follow->rotateRight = false;
    zone->right = false;
    follow->requestTurn(*zone);
    EXPECT_TRUE(follow->rotateLeft);
    follow->rotateLeft = false;
    zone->left = false;
    follow->requestTurn(*zone);
    EXPECT_FALSE(follow->rotateLeft || follow->rotateRight);
    EXPECT_TRUE(log->contains("Nothing is to rotate"));
}

TEST_F(SmoothFollowTest, PresetsAndNoTarget) {
    makeCamera();
    enable();
    follow->CameraForFinish();
    EXPECT_FLOAT_EQ(follow->distance, 7);
    EXPECT_FLOAT_EQ(follow->camera_rotaion, 60);
    follow->CameraForTutorial();
    EXPECT_FLOAT_EQ(follow->distance, 4);
    EXPECT_FLOAT_EQ(follow->camera_rotaion, 30);
    EXPECT_FLOAT_EQ(follow->rotationDamping, 5);
    follow->target.reset();
    follow->rotateLeft = true;
    camera->transform().setPosition(Vec3(1, 1, 1));
    stepSeconds(1);
    // Exact equality is right here: without a target the camera must not be moved at all, and the
    // requested swing stays pending instead of running out.
    EXPECT_EQ(camera->transform().position(), Vec3(1, 1, 1));
    EXPECT_TRUE(follow->rotateLeft);
}

}  // namespace
}  // namespace ks::test
