#pragma once
// Gamepads through SDL's game-controller API: opened when plugged in, closed when pulled out,
// buttons numbered the conventional way (A 0, B 1, X 2, Y 3, LB 4, RB 5, Back 6, Start 7,
// left stick 8, right stick 9, guide 10, d-pad up/down/left/right 11-14), left stick and the
// accelerometer of pads that have one.
#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace ks {

// The conventional numbers of the pad's buttons, as "joystick button N" and getJoystickButton use.
namespace pad_button {
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kLeftShoulder = 4, kRightShoulder = 5, kBack = 6, kStart = 7;
constexpr int kLeftStick = 8, kRightStick = 9, kGuide = 10;
constexpr int kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
constexpr int kCount = 15;
}  // namespace pad_button

class GamepadSet {
public:
    GamepadSet() = default;
    ~GamepadSet();
    GamepadSet(const GamepadSet&) = delete;
    GamepadSet& operator=(const GamepadSet&) = delete;

    // Handles one SDL event; calls `button(number, down)` for button edges. True when it was a
    // gamepad event.
    bool handle(const SDL_Event& event, const std::function<void(int, bool)>& button);
    // Opens the pads already plugged in (after SDL's game-controller subsystem starts).
    void openConnected();
    // Closes every pad.
    void closeAll();

    // The left stick of the most recently used pad, each axis -1..1 (y up), dead zone removed.
    Vec2 leftStick() const;
    // The right stick of the most recently used pad, the same way.
    Vec2 rightStick() const;
    // The accelerometer of a pad in units of g, in the phone convention (x right, y up,
    // z out of the screen), or nothing when no pad reports one.
    std::optional<Vec3> acceleration() const;
    // Number of pads open.
    size_t count() const { return pads.size(); }

    // The conventional number of an SDL controller button, or -1.
    static int buttonNumber(int sdlButton);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        Vec2 stick{0, 0};
        Vec2 right{0, 0};
        std::optional<Vec3> acceleration;
    };
    void open(int deviceIndex);
    Pad* find(SDL_JoystickID id);
    std::vector<Pad> pads;
    SDL_JoystickID lastUsed = -1;
};

}  // namespace ks
