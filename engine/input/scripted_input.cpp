/*
 * Queues timed closures and, once per frame, runs those that have come due against InputService.
 * The public methods wrap an input event or override in a closure for schedule, and taps add their
 * second half through scheduleNextFrame. beginFrame takes the due closures out of the shared
 * actions list, sorts them and runs them. Finger positions are recorded and read when closures
 * run, not when they are scheduled.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace ks {

namespace {
// Scripted fingers get sources far from the ids SDL hands out.
int64_t scriptedSource(int finger) { return (int64_t(1) << 62) + finger; }
}  // namespace

ScriptedInput::ScriptedInput(Engine& engine) : engine(engine) { engine.service<InputService>(); }

void ScriptedInput::schedule(double atSeconds, std::function<void(InputService&)> apply) {
    actions.push_back({atSeconds, nextSequence++, std::move(apply)});
}

void ScriptedInput::scheduleNextFrame(double atSeconds, std::function<void(InputService&)> apply) {
    // The follow-up is scheduled when the first half runs, so it lands one frame later.
    schedule(atSeconds, [this, apply = std::move(apply)](InputService&) { schedule(kNow, apply); });
}

void ScriptedInput::beginFrame() {
    const double now = engine.time().realTime();
    // Due actions leave the list before any of them runs, because an action may call schedule and
    // grow the vector being walked. A follow-up added during the run therefore waits for the next
    // frame, even with kNow.
    std::vector<Action> due;
    for (auto it = actions.begin(); it != actions.end();) {
        // The margin absorbs rounding in summed times: 0.1 + 0.2 comes out slightly above 0.3 and
        // still counts as due when the clock reads 0.3.
        if (it->at <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = actions.erase(it);
        } else {
            ++it;
        }
    }
    // Actions for 1.5 and 2.0 that fall due in one long frame run in time order, and equal times
    // run in call order. kNow is -1, so it sorts ahead of timed actions in the same frame.
    std::stable_sort(due.begin(), due.end(), [](const Action& a, const Action& b) {
        return a.at != b.at ? a.at < b.at : a.sequence < b.sequence;
    });
    InputService& input = engine.service<InputService>();
    for (auto& action : due) action.apply(input);
}

void ScriptedInput::pressKey(std::string name, double atSeconds) {
    schedule(atSeconds, [name](InputService& input) { input.queueKey(name, true); });
}

void ScriptedInput::releaseKey(std::string name, double atSeconds) {
    schedule(atSeconds, [name](InputService& input) { input.queueKey(name, false); });
}

void ScriptedInput::tapKey(std::string name, double atSeconds) {
    pressKey(name, atSeconds);
    scheduleNextFrame(atSeconds, [name](InputService& input) { input.queueKey(name, false); });
}

void ScriptedInput::holdKey(std::string name, double seconds, double atSeconds) {
    pressKey(name, atSeconds);
    // The release needs a real start time: with kNow, a clock at 10 and a duration of 2 it falls
    // due at 12, while -1 + 2 would give 1, already past.
    const double start = atSeconds < 0 ? engine.time().realTime() : atSeconds;
    releaseKey(name, start + seconds);
}

void ScriptedInput::setAxis(std::string name, float value, double atSeconds) {
    schedule(atSeconds, [name, value](InputService& input) { input.setAxisOverride(name, value); });
}

void ScriptedInput::clearAxis(std::string name, double atSeconds) {
    schedule(atSeconds, [name](InputService& input) { input.clearAxisOverride(name); });
}

void ScriptedInput::setAcceleration(Vec3 value, double atSeconds) {
    schedule(atSeconds, [value](InputService& input) { input.setAccelerationOverride(value); });
}

void ScriptedInput::touchDown(int finger, Vec2 position, double atSeconds) {
    schedule(atSeconds, [this, finger, position](InputService& input) {
        fingerPositions[finger] = position;
        input.queueFinger(scriptedSource(finger), InputService::FingerEvent::Down, position);
    });
}

void ScriptedInput::touchMove(int finger, Vec2 position, double atSeconds) {
    schedule(atSeconds, [this, finger, position](InputService& input) {
        fingerPositions[finger] = position;
        input.queueFinger(scriptedSource(finger), InputService::FingerEvent::Move, position);
    });
}

void ScriptedInput::touchUp(int finger, double atSeconds) {
    schedule(atSeconds, [this, finger](InputService& input) {
        input.queueFinger(scriptedSource(finger), InputService::FingerEvent::Up, fingerPositions[finger]);
    });
}

void ScriptedInput::tap(Vec2 position, double atSeconds) {
    // A finger number no script would pick by hand, so a tap never collides with a held finger.
    const int finger = 1'000'000 + static_cast<int>(nextSequence);
    // The finger number is taken before this call because touchDown advances nextSequence. At
    // sequence 7 the finger is 1000007, the two schedules use 7 and 8, and a tap made right after
    // gets 1000009.
    touchDown(finger, position, atSeconds);
    scheduleNextFrame(atSeconds, [this, finger](InputService& input) {
        input.queueFinger(scriptedSource(finger), InputService::FingerEvent::Up, fingerPositions[finger]);
        // Taps use fresh numbers, so without this the map would gain an entry with each one.
        fingerPositions.erase(finger);
    });
}

void ScriptedInput::moveMouse(Vec2 position, double atSeconds) {
    schedule(atSeconds, [position](InputService& input) { input.queueMouseMove(position); });
}

void ScriptedInput::mouseButton(int button, bool down, double atSeconds) {
    schedule(atSeconds, [button, down](InputService& input) { input.queueMouseButton(button, down); });
}

void ScriptedInput::scrollWheel(Vec2 amount, double atSeconds) {
    schedule(atSeconds, [amount](InputService& input) { input.queueWheel(amount); });
}

}  // namespace ks
