#pragma once
// TweenService: moves, turns and scales objects and drives float values over time with easing,
// delay, loops and a completion call. Tweens advance at the start of each frame by that
// frame's scaled time (or unscaled time when asked); a tween of a destroyed object, or of a
// value whose owner was destroyed, ends silently.
//
//   auto& tweens = engine.service<TweenService>();
//   tweens.move(widget, target, 0.5f).setEase(Ease::OutBack).onComplete([&] { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/engine.h"

namespace ks {

class TweenService;

enum class LoopMode { Restart, Yoyo };

// A handle to one tween; it stays safe to use after the tween ended (calls then do nothing).
class Tween {
public:
    Tween() = default;

    // --- settings (chainable, usually right after creation)
    Tween& setEase(Ease ease);
    // Waits `seconds` before starting.
    Tween& setDelay(float seconds);
    // Plays `count` times in all (-1 = for ever), restarting or going back and forth.
    Tween& setLoops(int count, LoopMode mode = LoopMode::Restart);
    // Uses unscaled time (runs on while the game is paused).
    Tween& setUnscaled(bool unscaled = true);
    // Calls a function when the tween completes.
    Tween& onComplete(std::function<void()> done);
    // Calls a registered operation of a component when the tween completes.
    Tween& onComplete(Component& receiver, std::string operation);

    // --- control
    // Holds the tween where it is.
    void pause();
    // Continues a paused tween.
    void resume();
    // Ends the tween where it is, without the completion call.
    void kill();
    // Jumps to the end value and makes the completion call.
    void complete();
    // True until the tween completed or was killed.
    bool isActive() const;
    // True while paused.
    bool isPaused() const;

private:
    friend class TweenService;
    Tween(TweenService* service, uint64_t id) : service(service), id(id) {}
    TweenService* service = nullptr;
    uint64_t id = 0;
};

class TweenService : public EngineService {
public:
    explicit TweenService(Engine& engine) : engine(engine) {}
    // After input, before physics and the components' frame.
    int order() const override { return -50; }
    void beginFrame() override;

    // --- making tweens
    // Moves an object to a world position (or its local position when `local`).
    Tween move(SceneObject& target, const Vec3& to, float seconds, bool local = false);
    // Turns an object to world Euler angles in degrees (the shorter way round).
    Tween rotate(SceneObject& target, const Vec3& toDegrees, float seconds);
    // Scales an object to a local scale.
    Tween scale(SceneObject& target, const Vec3& to, float seconds);
    // Drives a float from `from` to `to`; `owner` (optional) ends the tween when destroyed.
    Tween value(float from, float to, float seconds, std::function<void(float)> apply, Component* owner = nullptr);

    // --- all tweens
    // Ends every tween of an object without completion calls; returns how many.
    int killTweensOf(SceneObject& target);
    // Number of running or waiting tweens.
    size_t activeCount() const;

private:
    friend class Tween;
    enum class Kind { Move, MoveLocal, Rotate, Scale, Value };
    struct Entry {
        uint64_t id = 0;
        Kind kind = Kind::Value;
        Ref<SceneObject> target;
        Ref<Component> owner;
        bool hasOwner = false;
        Vec3 fromVec{0}, toVec{0};
        Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
        float fromValue = 0, toValue = 0;
        std::function<void(float)> apply;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        bool started = false;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int loopsDone = 0;
        LoopMode loopMode = LoopMode::Restart;
        bool unscaled = false;
        bool paused = false;
        bool done = false;
        std::function<void()> onDone;
        Ref<Component> receiver;
        std::string operation;
    };
    Tween add(Entry entry);
    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;
    bool targetAlive(const Entry& e) const;
    void begin(Entry& e);
    void applyAt(Entry& e, float progress);
    void finish(uint64_t id);

    Engine& engine;
    std::vector<std::unique_ptr<Entry>> tweens;
    uint64_t nextId = 1;
};

}  // namespace ks
