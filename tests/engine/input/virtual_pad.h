#pragma once
// VirtualPad: a game controller made by SDL's virtual-joystick driver, so tests drive the same
// path a plugged-in pad takes: SDL's device and button events, published to the engine's event
// hub, read by InputService and its GamepadSet. The fixture starts SDL's game-controller
// subsystem itself (a headless engine does not), and pumps SDL's events before each frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/sdl_events.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class VirtualPad {
public:
    ~VirtualPad() { detach(); }
    // Plugs the pad in; false when SDL refuses (the message is in SDL_GetError()).
    bool attach() {
        detach();
        // A virtual controller maps buttons and axes in SDL's own order (A, B, X, Y, Back,
        // Guide, Start, sticks, shoulders, d-pad), so the numbers below are SDL's enums.
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
        if (deviceIndex < 0) return false;
        joystick = SDL_JoystickOpen(deviceIndex);
        return joystick != nullptr;
    }
    // Pulls it out.
    void detach() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        deviceIndex = -1;
    }
    bool attached() const { return joystick != nullptr; }
    void button(SDL_GameControllerButton which, bool down) {
        ASSERT_TRUE(joystick);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0), 0) << SDL_GetError();
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        ASSERT_TRUE(joystick);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, which, value), 0) << SDL_GetError();
    }

private:
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

// Base for fixtures that own SDL's game-controller subsystem for the test.
template <class Base>
class VirtualPadFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        started = true;
        // Listening from the start: a pad that arrives before input exists would go unseen.
        this->engine->template service<InputService>();
    }
    void TearDown() override {
        pad.detach();
        pump();
        Base::TearDown();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Hands every pending SDL event to the engine, as the window loop does.
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) this->engine->template service<SdlEventHub>().publish(event);
    }
    // One frame with SDL's events of the moment.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            pump();
            this->stepFrames(1);
        }
    }
    // Presses and releases a button over two frames.
    void tapButton(SDL_GameControllerButton which) {
        pad.button(which, true);
        frame();
        pad.button(which, false);
        frame();
    }
    VirtualPad pad;
    bool started = false;
};

}  // namespace ks::test
