/*
 * Plugs a virtual SDL controller in and out of a running engine and checks what InputService then
 * reports: the pad count, the button numbers and the left stick. A test changes the pad's state
 * first and calls frame() next, which publishes SDL's pending events and then steps the engine
 * once. A read shows the change only after that frame, so the checks come after a frame(). The pad
 * and the controller subsystem belong to the fixture, which detaches the pad at teardown.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "tests/engine/input/virtual_pad.h"

namespace ks::test {
namespace {

class VirtualGamepadTest : public VirtualPadFixture<EngineFixture> {
protected:
    InputService& input() { return engine->service<InputService>(); }
    // True in the frame the button went down, read the way game code reads it.
    bool downThisFrame(SDL_GameControllerButton which, int number) {
        pad.button(which, true);
        frame();
        // getJoystickButtonDown() covers the moment of the press and getJoystickButton() the held
        // state, and both must be true in the same frame.
        const bool seen = input().getJoystickButtonDown(number) && input().getJoystickButton(number);
        pad.button(which, false);
        frame();
        // The release is checked a frame later, which also leaves the button up for the next call
        // in a loop.
        return seen && !input().getJoystickButton(number);
    }
};

TEST_F(VirtualGamepadTest, APadPluggedInMidRunPulledOutAndBackWorksEachTime) {
    frame();
    EXPECT_EQ(input().gamepadCount(), 0u);
    // The second round catches anything the first pad leaves behind that would stop a later one
    // from opening.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first plug" : "plugged in again");
        ASSERT_TRUE(pad.attach()) << SDL_GetError();
        frame();
        ASSERT_EQ(input().gamepadCount(), 1u) << "the pad opens when it arrives";
        EXPECT_TRUE(downThisFrame(SDL_CONTROLLER_BUTTON_A, pad_button::kA));
        EXPECT_TRUE(downThisFrame(SDL_CONTROLLER_BUTTON_START, pad_button::kStart));
        pad.detach();
        frame();
        EXPECT_EQ(input().gamepadCount(), 0u) << "and closes when it leaves";
    }
}

TEST_F(VirtualGamepadTest, AButtonHeldWhileThePadIsPulledOutIsLetGo) {
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);  // the throttle of a bike
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    ASSERT_TRUE(input().getJoystickButton(pad_button::kA));
    pad.detach();
    frame();
    // The test sends no release for either button, so the pad's removal has to clear the state.
    EXPECT_FALSE(input().getJoystickButton(pad_button::kA));
    EXPECT_FALSE(input().getJoystickButton(pad_button::kDpadLeft));
}

TEST_F(VirtualGamepadTest, EveryMenuButtonArrivesUnderItsConventionalNumber) {
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    frame();
    const std::pair<SDL_GameControllerButton, int> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, pad_button::kA},
        {SDL_CONTROLLER_BUTTON_B, pad_button::kB},
        {SDL_CONTROLLER_BUTTON_X, pad_button::kX},
        {SDL_CONTROLLER_BUTTON_Y, pad_button::kY},
        {SDL_CONTROLLER_BUTTON_BACK, pad_button::kBack},
        {SDL_CONTROLLER_BUTTON_START, pad_button::kStart},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_button::kLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_button::kRightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, pad_button::kDpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_button::kDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_button::kDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_button::kDpadRight},
    };
    for (const auto& [button, number] : buttons) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(downThisFrame(button, number));
    }
}

TEST_F(VirtualGamepadTest, TheLeftStickReadsUpPositiveWithTheDeadZoneRemoved) {
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
    frame();
    EXPECT_NEAR(input().leftStick().x, 1.0f, 1e-3f);
    // SDL's Y axis grows downward, so -32768 has to come out as +1 here.
    EXPECT_NEAR(input().leftStick().y, 1.0f, 1e-3f);
    // 3000 of 32767 is about 0.09 of full travel, and it must read as exactly 0, not as a small
    // value.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frame();
    EXPECT_EQ(input().leftStick(), Vec2(0, 0));
    pad.detach();
    frame();
    EXPECT_EQ(input().leftStick(), Vec2(0, 0)) << "a pulled pad leaves no stick behind";
}

}  // namespace
}  // namespace ks::test
