/*
 * Checks how key, mouse button, wheel and gamepad events become per-frame state: held, just
 * pressed and just released. Most tests queue input through the script, the service or the SDL
 * hub, step a frame and then read the service, because edges last for one frame only. Key name
 * handling and the gamepad set are also tested on their own, without an engine. Tests that publish
 * to the hub call input() first, so the service has been requested before the event goes out.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/sdl_events.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

class KeysTest : public test::EngineFixture {
protected:
    InputService& input() { return engine->service<InputService>(); }
    ScriptedInput& script() { return engine->service<ScriptedInput>(); }
};

TEST_F(KeysTest, PressedOnlyInTheFrameItWentDown) {
    script().pressKey("space");
    EXPECT_FALSE(input().getKey("space"));  // nothing applies between frames
    stepFrames(1);
    EXPECT_TRUE(input().getKey("space"));
    EXPECT_TRUE(input().getKeyDown("space"));
    stepFrames(1);
    EXPECT_TRUE(input().getKey("space"));
    EXPECT_FALSE(input().getKeyDown("space"));
    script().releaseKey("space");
    stepFrames(1);
    EXPECT_FALSE(input().getKey("space"));
    EXPECT_TRUE(input().getKeyUp("space"));
    stepFrames(1);
    EXPECT_FALSE(input().getKeyUp("space"));
}

TEST_F(KeysTest, TapIsDownInOneFrameAndUpInTheNext) {
    script().tapKey("escape", 0.5);
    // Stops just short of the 0.5 second delay; the frames stepped below carry the time past it.
    stepSeconds(0.45);
    EXPECT_FALSE(input().getKey("escape"));
    int downFrames = 0, upFrames = 0;
    for (int i = 0; i < 10; ++i) {
        stepFrames(1);
        // The bool results add as 0 or 1, so each sum is the number of frames in which that edge
        // was seen.
        downFrames += input().getKeyDown("escape");
        upFrames += input().getKeyUp("escape");
        if (input().getKeyDown("escape")) {
            EXPECT_FALSE(input().getKeyUp("escape"));
        }
    }
    EXPECT_EQ(downFrames, 1);
    EXPECT_EQ(upFrames, 1);
    EXPECT_FALSE(input().getKey("escape"));
}

// Queued directly on the service, both events fall into the same frame. Both edges are reported
// together, but the key is not held, since the last event was the release. tapKey, by contrast,
// spreads the two over separate frames.
TEST_F(KeysTest, DownAndUpBetweenTwoFramesStillShowsBothEdges) {
    input().queueKey("a", true);
    input().queueKey("a", false);
    stepFrames(1);
    EXPECT_TRUE(input().getKeyDown("a"));
    EXPECT_TRUE(input().getKeyUp("a"));
    EXPECT_FALSE(input().getKey("a"));
}

// The key is pressed under one spelling and read under others, so both sides must go through the
// same name normalisation.
TEST_F(KeysTest, NamesAreCaseAndAliasInsensitive) {
    script().pressKey("Left Control");
    stepFrames(1);
    EXPECT_TRUE(input().getKey("left ctrl"));
    EXPECT_TRUE(input().getKey("LEFT CTRL"));
    EXPECT_TRUE(input().anyKeyDown());
}

// Normalising lowers the case, trims the ends, reduces runs of spaces to one and replaces aliases:
// "  Left   Shift " becomes "left shift" and "Esc" becomes "escape".
TEST(KeyNamesTest, CanonicalNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "a"}, {"  Left   Shift ", "left shift"}, {"Esc", "escape"}, {"Enter", "return"},
        {"UpArrow", "up"}, {"F11", "f11"}, {"Right Control", "right ctrl"},
    };
    for (const auto& [given, expected] : cases) EXPECT_EQ(normalizeKeyName(given), expected) << given;
    EXPECT_EQ(keyNameOf(SDLK_LEFT), "left");
    EXPECT_EQ(keyNameOf(SDLK_LSHIFT), "left shift");
    EXPECT_EQ(keyNameOf(SDLK_F11), "f11");
    EXPECT_TRUE(isKnownKeyName("space"));
    // Gamepad buttons count as key names too, which is what lets getKey read them. An arbitrary
    // action name is rejected.
    EXPECT_TRUE(isKnownKeyName("joystick button 2"));
    EXPECT_FALSE(isKnownKeyName("pause_menu_button"));
}

TEST_F(KeysTest, SdlKeyEventsFromTheHubReachTheKeys) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    input();
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    EXPECT_TRUE(input().getKeyDown("f11"));
    // The same event object is sent three times, so the repeat flag has to be cleared again before
    // the release.
    event.key.repeat = 1;  // auto-repeat is not a new press
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    EXPECT_FALSE(input().getKeyDown("f11"));
    event.type = SDL_KEYUP;
    event.key.repeat = 0;
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    EXPECT_TRUE(input().getKeyUp("f11"));
}

TEST_F(KeysTest, MouseButtonsAndWheelFromSdl) {
    input();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    // SDL numbers the right button 3, while the service calls it 1.
    event.button.button = SDL_BUTTON_RIGHT;
    // The button event carries its own position, and that alone moves the reported mouse position;
    // no motion event is sent.
    event.button.x = 100;
    event.button.y = 50;
    engine->service<SdlEventHub>().publish(event);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is filled in and the integer one stays 0, so the expected 2 can only
    // come from here.
    wheel.wheel.preciseY = 2;
    engine->service<SdlEventHub>().publish(wheel);
    stepFrames(1);
    EXPECT_TRUE(input().getMouseButtonDown(1));
    EXPECT_EQ(input().mousePosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(input().mouseWheel().y, 2);
    // With no new events the button stays held, but the wheel returns to zero because it holds one
    // frame's movement.
    stepFrames(1);
    EXPECT_TRUE(input().getMouseButton(1));
    EXPECT_FLOAT_EQ(input().mouseWheel().y, 0);
}

// No pad is opened in this test, yet the button counts, both by number and under its key name.
TEST_F(KeysTest, JoystickButtonsByConventionalNumber) {
    input();
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    EXPECT_TRUE(input().getJoystickButton(2));
    EXPECT_TRUE(input().getJoystickButtonDown(2));
    EXPECT_TRUE(input().getKey("joystick button 2"));
    EXPECT_FALSE(input().getJoystickButton(1));
}

// No key-up event is sent. A window without focus does not receive the release, so without this
// rule the key would stay held; the loss of focus itself produces the up edge.
TEST_F(KeysTest, FocusLossReleasesHeldKeys) {
    script().pressKey("w");
    stepFrames(1);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine->service<SdlEventHub>().publish(event);
    stepFrames(1);
    EXPECT_FALSE(input().getKey("w"));
    EXPECT_TRUE(input().getKeyUp("w"));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The numbers differ from SDL's own order for some buttons: SDL has the left shoulder at 9 and
// Back at 4, which map to 4 and 6 here. An invalid button gives -1.
TEST(GamepadSetTest, ControllerButtonsGetTheirConventionalNumbers) {
    const std::pair<int, int> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0},         {SDL_CONTROLLER_BUTTON_B, 1},          {SDL_CONTROLLER_BUTTON_X, 2},
        {SDL_CONTROLLER_BUTTON_Y, 3},         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
        {SDL_CONTROLLER_BUTTON_BACK, 6},      {SDL_CONTROLLER_BUTTON_START, 7},      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14},
        {SDL_CONTROLLER_BUTTON_INVALID, -1},
    };
    for (const auto& [sdl, number] : cases) EXPECT_EQ(GamepadSet::buttonNumber(sdl), number) << sdl;
}

// The result of handle() tells whether the event was a gamepad event, not whether its pad is
// known: removal and sensor events for id 12 return true and change nothing, while a keyboard
// event returns false.
TEST(GamepadSetTest, EventsOfUnknownPadsAreConsumedSafely) {
    GamepadSet pads;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 12;
    EXPECT_TRUE(pads.handle(removed, [](int, bool) {}));
    SDL_Event sensor{};
    sensor.type = SDL_CONTROLLERSENSORUPDATE;
    sensor.csensor.which = 12;
    sensor.csensor.sensor = SDL_SENSOR_ACCEL;
    EXPECT_TRUE(pads.handle(sensor, [](int, bool) {}));
    EXPECT_FALSE(pads.acceleration().has_value());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.handle(key, [](int, bool) {}));
    EXPECT_EQ(pads.count(), 0u);
}

}  // namespace
}  // namespace ks
