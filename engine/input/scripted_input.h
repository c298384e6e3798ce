#pragma once
// ScriptedInput: drives InputService from code, for tests and the headless runner. Each action
// happens at a time in seconds of real time since the engine started, or "now" (the next
// frame). Actions due in a frame are handed over just before InputService applies its queue.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace ks {

class InputService;

class ScriptedInput : public EngineService {
public:
    explicit ScriptedInput(Engine& engine);
    // Just before InputService.
    int order() const override { return -210; }
    void beginFrame() override;

    static constexpr double kNow = -1;

    // --- keys (any name InputService accepts, joystick and mouse buttons included)
    // Presses a key and keeps it held.
    void pressKey(std::string name, double atSeconds = kNow);
    // Releases a held key.
    void releaseKey(std::string name, double atSeconds = kNow);
    // Presses a key for one frame (down in one frame, up in the next).
    void tapKey(std::string name, double atSeconds = kNow);
    // Holds a key for a duration.
    void holdKey(std::string name, double seconds, double atSeconds = kNow);

    // --- axes and motion
    // Fixes an axis to a value ("Horizontal" 1 steers right) until cleared.
    void setAxis(std::string name, float value, double atSeconds = kNow);
    // Returns an axis to the keys and sticks.
    void clearAxis(std::string name, double atSeconds = kNow);
    // Fixes the device acceleration (in g) from then on.
    void setAcceleration(Vec3 value, double atSeconds = kNow);

    // --- pointer and fingers (window pixels, origin top-left)
    // Puts a finger down; `finger` is the caller's own number for it.
    void touchDown(int finger, Vec2 position, double atSeconds = kNow);
    // Moves a finger that is down.
    void touchMove(int finger, Vec2 position, double atSeconds = kNow);
    // Lifts a finger.
    void touchUp(int finger, double atSeconds = kNow);
    // A finger down at a point, lifted in the next frame.
    void tap(Vec2 position, double atSeconds = kNow);
    // Moves the mouse pointer.
    void moveMouse(Vec2 position, double atSeconds = kNow);
    // Presses or releases a mouse button at the pointer.
    void mouseButton(int button, bool down, double atSeconds = kNow);
    // Turns the wheel.
    void scrollWheel(Vec2 amount, double atSeconds = kNow);

    // Number of actions not yet handed over.
    size_t pendingCount() const { return actions.size(); }

private:
    struct Action {
        double at;
        uint64_t sequence;
        std::function<void(InputService&)> apply;
    };
    void schedule(double atSeconds, std::function<void(InputService&)> apply);
    // Schedules an action for the frame after the one in which `atSeconds` falls due.
    void scheduleNextFrame(double atSeconds, std::function<void(InputService&)> apply);

    Engine& engine;
    std::vector<Action> actions;
    uint64_t nextSequence = 0;
    std::unordered_map<int, Vec2> fingerPositions;  // last position per scripted finger number
};

}  // namespace ks
