#pragma once
// InputService: keys, axes, mouse, touches, device acceleration and gamepad buttons, read by
// game code once per frame. Events (from the window's SDL loop through SdlEventHub, or from
// ScriptedInput) are collected between frames and applied together at the start of the next
// frame, so "pressed this frame" is true for exactly one frame.
//
// Acceleration: a gamepad's accelerometer when one reports it; otherwise a stand-in tilt from
// the "Horizontal" axis (arrows, A/D, the left stick): the device reads as held upright in
// landscape and rolled by that much, x = axis, y = -sqrt(1 - x^2), z = 0.
#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/axis_smoother.h"
#include "engine/input/gamepads.h"
#include "engine/input/touch.h"

namespace ks {

class InputService : public EngineService {
public:
    explicit InputService(Engine& engine);
    ~InputService() override;
    // Input is applied before the UI and every other service.
    int order() const override { return -200; }
    void beginFrame() override;
    void applicationPaused(bool paused) override;

    // --- keys ("a", "left", "space", "escape", "f11", "left shift", "mouse 0", "joystick button 2")
    // True while the key is held.
    bool getKey(std::string_view name) const;
    // True only in the frame the key went down.
    bool getKeyDown(std::string_view name) const;
    // True only in the frame the key went up.
    bool getKeyUp(std::string_view name) const;
    // True when any keyboard key, mouse button or joystick button went down this frame.
    bool anyKeyDown() const;
    // The same without mouse buttons: the player is using the keyboard or a pad.
    bool anyKeyOrPadButtonDown() const;

    // --- axes
    // A smoothed axis in -1..1: "Horizontal", "Vertical" (arrows, WASD, the left stick),
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "RightStick X", "RightStick Y" (a pad's right
    // stick, y up). 0 for an unknown name (with one warning).
    float getAxis(std::string_view name) const;
    // The same axis without keyboard smoothing (-1, 0 or 1 for keys).
    float getAxisRaw(std::string_view name) const;

    // --- mouse (window pixels, origin top-left)
    // The pointer position.
    Vec2 mousePosition() const { return mouse; }
    // Movement of the pointer during the last frame.
    Vec2 mouseDelta() const { return mouseMove; }
    // Wheel movement during the last frame (y > 0 away from the player).
    Vec2 mouseWheel() const { return wheel; }
    // True while the button (0 left, 1 right, 2 middle) is held.
    bool getMouseButton(int button) const;
    // True in the frame the button went down.
    bool getMouseButtonDown(int button) const;
    // True in the frame the button went up.
    bool getMouseButtonUp(int button) const;

    // --- touches
    // Every finger this frame, including those that ended this frame.
    const std::vector<Touch>& touches() const { return fingers; }
    // Number of fingers this frame.
    size_t touchCount() const { return fingers.size(); }
    // True once a real finger (not the mouse standing in for one) has touched the screen, or
    // from the start when the system reports a touch screen.
    bool touchScreenInUse() const;
    // Whether the left mouse button also appears as a touch (default on).
    void setMouseAsTouch(bool enabled) { mouseAsTouch = enabled; }
    bool mouseActsAsTouch() const { return mouseAsTouch; }

    // --- device motion
    // The device acceleration in g (see the header comment for what stands in without a sensor).
    Vec3 acceleration() const;
    // True when a real accelerometer (a gamepad's) is reporting.
    bool hasAccelerometer() const;
    // True when the machine has an accelerometer to tilt: a reporting pad or a device sensor.
    bool accelerometerPresent() const;

    // --- gamepads
    // True while the joystick button of that number is held.
    bool getJoystickButton(int number) const;
    // True in the frame the joystick button went down.
    bool getJoystickButtonDown(int number) const;
    // Number of gamepads connected.
    size_t gamepadCount() const { return gamepads.count(); }
    // The left stick of the pad in use, each axis -1..1 (y up), dead zone removed.
    Vec2 leftStick() const { return gamepads.leftStick(); }

    // --- screen
    // The drawable size used to place touches given in 0..1 (from the overlay queue when there
    // is one, else the last window size, else 1280x720).
    Vec2 screenSize() const;

    // --- feeding (SdlEventHub and ScriptedInput); applied at the start of the next frame
    // Handles one SDL event.
    void handleEvent(const SDL_Event& event);
    // Queues a key going down or up.
    void queueKey(std::string_view name, bool down);
    // Queues the pointer moving to a position.
    void queueMouseMove(Vec2 position);
    // Queues a mouse button going down or up at the current pointer position.
    void queueMouseButton(int button, bool down);
    // Queues wheel movement.
    void queueWheel(Vec2 amount);
    // Queues a finger of a source id (any number the caller picks) going down, moving or up.
    enum class FingerEvent { Down, Move, Up, Cancel };
    void queueFinger(int64_t source, FingerEvent kind, Vec2 position);
    // Overrides an axis with a fixed value until cleared (scripted steering).
    void setAxisOverride(std::string_view name, float value);
    // Removes an axis override.
    void clearAxisOverride(std::string_view name);
    // Overrides the acceleration until cleared.
    void setAccelerationOverride(std::optional<Vec3> value) { accelerationOverride = value; }
    // Releases every held key, button and finger (focus lost, application paused).
    void releaseAll();

private:
    struct KeyState {
        bool held = false;
        uint64_t downFrame = 0;
        uint64_t upFrame = 0;
    };
    // Lets key look-ups take a string_view without building a string.
    struct KeyNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct PendingKey {
        std::string name;
        bool down;
    };
    struct PendingFinger {
        int64_t source;
        FingerEvent kind;
        Vec2 position;
    };
    struct ActiveFinger {
        int64_t source;
        Touch touch;
        bool endNextFrame = false;
    };
    const KeyState* key(std::string_view name) const;
    void applyKeys();
    void applyFingers();
    void updateAxes(float seconds);
    float rawKeyAxis(std::string_view positiveA, std::string_view positiveB, std::string_view negativeA,
                     std::string_view negativeB) const;
    int lowestFreeFingerId() const;

    Engine& engine;
    bool sdlStarted = false;
    uint64_t frameNumber = 0;
    std::unordered_map<std::string, KeyState, KeyNameHash, std::equal_to<>> keys;
    std::vector<PendingKey> pendingKeys;

    Vec2 mouse{0, 0};
    Vec2 pendingMouse{0, 0};
    bool pendingMouseMoved = false;
    Vec2 mouseMove{0, 0};
    Vec2 pendingMouseMove{0, 0};
    Vec2 wheel{0, 0};
    Vec2 pendingWheel{0, 0};

    std::vector<Touch> fingers;
    std::vector<ActiveFinger> activeFingers;
    std::vector<PendingFinger> pendingFingers;
    bool mouseAsTouch = true;
    bool fingerSeen = false;
    bool leftButtonHeld = false;  // as queued, ahead of the applied state

    AxisSmoother horizontal;
    AxisSmoother vertical;
    float horizontalRaw = 0;
    float verticalRaw = 0;
    std::unordered_map<std::string, float> axisOverrides;
    mutable std::vector<std::string> warnedAxes;

    std::optional<Vec3> accelerationOverride;
    GamepadSet gamepads;
    Vec2 windowSize{0, 0};
};

}  // namespace ks
