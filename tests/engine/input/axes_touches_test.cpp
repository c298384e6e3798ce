/*
 * Feeds the input service with scripted input and raw SDL events, steps the engine and checks the
 * axes, mouse movement, acceleration and touches it reports. Input is queued first and shows up
 * only once a frame has been stepped, so each check follows a step. Tests that publish to the SDL
 * hub call input() beforehand, so that the service has been requested before the event goes out.
 * The touch tests build on the axis fixture and use the same two services.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/axis_smoother.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/sdl_events.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

class AxesTest : public test::EngineFixture {
protected:
    InputService& input() { return engine->service<InputService>(); }
    ScriptedInput& script() { return engine->service<ScriptedInput>(); }
};

// The raw axis jumps to 1 in the first frame while the smoothed one is still between 0 and 1. Half
// a second is enough for the full ramp in either direction.
TEST_F(AxesTest, KeysRampTheAxisUpAndGravityBringsItBack) {
    script().pressKey("right");
    stepFrames(1);
    const float first = input().getAxis("Horizontal");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 1);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 1);
    script().releaseKey("right");
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 0);
}

TEST_F(AxesTest, EachAxisReadsArrowsAndWasd) {
    struct Case {
        const char* key;
        const char* axis;
        float sign;
    };
    // The "right" key is not in this table; the ramp test above covers it.
    const Case cases[] = {{"left", "Horizontal", -1}, {"a", "Horizontal", -1}, {"d", "Horizontal", 1},
                          {"up", "Vertical", 1},      {"w", "Vertical", 1},    {"s", "Vertical", -1},
                          {"down", "Vertical", -1}};
    for (const auto& c : cases) {
        script().pressKey(c.key);
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(input().getAxis(c.axis), c.sign) << c.key;
        script().releaseKey(c.key);
        // Lets the axis fall back to zero, so the next case does not start from a value left by
        // this one.
        stepSeconds(0.5);
        EXPECT_FLOAT_EQ(input().getAxis(c.axis), 0) << c.key;
    }
}

// Both keys are held, so their -1 and 1 add up to no movement.
TEST_F(AxesTest, OppositeKeysCancel) {
    script().pressKey("left");
    script().pressKey("right");
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 0);
}

// The old value is dropped to 0 before the step is applied, and the step then moves it by 0.3 in
// 0.1 seconds. Without the snap the result would be 0.8 - 0.3 = 0.5, still pointing the old way.
TEST(AxisSmootherTest, ReversingSnapsThroughZero) {
    AxisSmoother axis;
    axis.value = 0.8f;
    EXPECT_FLOAT_EQ(axis.step(-1, 0.1f), -0.3f);
}

// The key stays down the whole time. It has no effect while the scripted value is set, and the
// axis reaches -1 after clearing without another press.
TEST_F(AxesTest, ScriptedAxisOverridesKeysUntilCleared) {
    script().setAxis("Vertical", 0.4f);
    script().pressKey("down");
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(input().getAxis("Vertical"), 0.4f);
    script().clearAxis("Vertical");
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(input().getAxis("Vertical"), -1);
}

TEST_F(AxesTest, MouseAxesFollowTheFramesMovementAndWheel) {
    input();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 80;
    // Position and relative movement are separate fields of the SDL event: the first feeds
    // mousePosition(), the second the mouse axes. Movement is scaled by 0.1, so 20 reads as 2, and
    // the vertical sign is flipped, so -10 reads as 1. The wheel is scaled the same way, from 3 to
    // 0.3.
    motion.motion.xrel = 20;
    motion.motion.yrel = -10;
    engine->service<SdlEventHub>().publish(motion);
    script().scrollWheel({0, 3});
    stepFrames(1);
    EXPECT_EQ(input().mousePosition(), Vec2(120, 80));
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 1);  // up the screen is positive
    EXPECT_FLOAT_EQ(input().getAxis("Mouse ScrollWheel"), 0.3f);
    // A frame without events reads zero at once: these axes hold one frame's movement and do not
    // ease back as the key axes do.
    stepFrames(1);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse ScrollWheel"), 0);
}

TEST_F(AxesTest, UnknownAxisReadsZeroAndWarnsOnce) {
    stepFrames(1);
    EXPECT_EQ(input().getAxis("Throttle"), 0);
    EXPECT_EQ(input().getAxis("Throttle"), 0);
    EXPECT_EQ(log->warnings().size(), 1u);
}

TEST_F(AxesTest, StickEventOfAPadNeverOpenedIsIgnored) {
    input();
    SDL_Event added{};
    added.type = SDL_CONTROLLERAXISMOTION;
    // No pad with this id has been opened. The value below is close to the SDL maximum of 32767,
    // so accepting the event would move the axis clearly.
    added.caxis.which = 99;
    added.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    added.caxis.value = 30000;
    engine->service<SdlEventHub>().publish(added);
    stepFrames(1);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 0);
}

// Without an accelerometer, x copies the horizontal axis and y is chosen to keep the vector at
// length 1: for x = 0.6, y is -sqrt(1 - 0.36) = -0.8. At rest this gives (0, -1).
TEST_F(AxesTest, AccelerationStandInFollowsTheHorizontalAxis) {
    stepFrames(1);
    EXPECT_FALSE(input().hasAccelerometer());
    EXPECT_NEAR(input().acceleration().x, 0, 1e-6);
    EXPECT_NEAR(input().acceleration().y, -1, 1e-6);
    script().setAxis("Horizontal", 0.6f);
    stepFrames(1);
    EXPECT_NEAR(input().acceleration().x, 0.6f, 1e-6);
    EXPECT_NEAR(input().acceleration().y, -0.8f, 1e-6);
    script().setAcceleration(Vec3(-0.2f, 0, -1));
    stepFrames(1);
    EXPECT_EQ(input().acceleration(), Vec3(-0.2f, 0, -1));
}

class TouchTest : public AxesTest {
protected:
    // Looks up by the id the service assigned, not by the one passed to touchDown, and gives null
    // when no such touch is listed. The pointer refers into the current touch list, so fetch it
    // again after stepping.
    const Touch* finger(int id) {
        for (const auto& t : input().touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

// The script's finger 7 is reported as finger 0. Moving from (10, 20) to (15, 30) gives a delta of
// (5, 10). A lifted finger stays listed for one more frame as Ended, at its last position, and is
// gone in the frame after.
TEST_F(TouchTest, PhasesFollowTheFinger) {
    script().touchDown(7, Vec2(10, 20));
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    stepFrames(1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
    script().touchMove(7, Vec2(15, 30));
    stepFrames(1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input().touches()[0].deltaPosition, Vec2(5, 10));
    script().touchUp(7);
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input().touches()[0].position, Vec2(15, 30));
    stepFrames(1);
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(TouchTest, TwoFingersGetTheLowestFreeIds) {
    script().touchDown(1, Vec2(0, 0));
    script().touchDown(2, Vec2(5, 5));
    stepFrames(1);
    ASSERT_NE(finger(0), nullptr);
    ASSERT_NE(finger(1), nullptr);
    script().touchUp(1);
    // Two frames are needed: the first reports the lifted finger as Ended, the second drops it and
    // frees id 0. The next finger then takes 0, while the one still down keeps 1.
    stepFrames(2);
    script().touchDown(3, Vec2(9, 9));
    stepFrames(1);
    ASSERT_NE(finger(0), nullptr);
    EXPECT_EQ(finger(0)->position, Vec2(9, 9));
    EXPECT_EQ(finger(1)->position, Vec2(5, 5));
}

// Down and up both arrive before the first frame, yet the end is held back for a frame so that a
// reader polling once per frame sees both phases.
TEST_F(TouchTest, TapBetweenFramesShowsBeganThenEnded) {
    script().tap(Vec2(3, 4));
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    stepFrames(1);
    EXPECT_EQ(input().touchCount(), 0u);
}

TEST_F(TouchTest, LeftMouseButtonActsAsAFingerUnlessTurnedOff) {
    script().moveMouse(Vec2(40, 50));
    script().mouseButton(0, true);
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_TRUE(input().touches()[0].fromMouse);
    EXPECT_EQ(input().touches()[0].position, Vec2(40, 50));
    script().moveMouse(Vec2(45, 50));
    stepFrames(1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    script().mouseButton(0, false);
    // One frame for Ended and one for the touch to leave the list.
    stepFrames(2);
    EXPECT_EQ(input().touchCount(), 0u);

    // Only the touch made from the mouse goes away; the button itself is still reported.
    input().setMouseAsTouch(false);
    script().mouseButton(0, true);
    stepFrames(1);
    EXPECT_EQ(input().touchCount(), 0u);
    EXPECT_TRUE(input().getMouseButtonDown(0));
}

TEST_F(TouchTest, SdlFingersArePlacedOnTheScreen) {
    input();
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 42;
    // SDL gives finger positions as fractions of the window. The expected (640, 180) corresponds
    // to a 1280 by 720 screen: 0.5 * 1280 and 0.25 * 720.
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].position, Vec2(640, 180));
    EXPECT_FALSE(input().touches()[0].fromMouse);
}

// The finger is never lifted, so the pause alone ends the touch, and it is reported as Canceled
// rather than Ended.
TEST_F(TouchTest, PausingTheApplicationCancelsFingers) {
    script().touchDown(1, Vec2(1, 1));
    stepFrames(1);
    engine->setApplicationPaused(true);
    stepFrames(1);
    ASSERT_EQ(input().touchCount(), 1u);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace ks
