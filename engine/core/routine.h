#pragma once
// Routines: C++20 coroutines owned by a component. A routine waits with
//   co_await seconds(s);  co_await realSeconds(s);  co_await frames(n);  co_await nextFrame();
//   co_await until([&] { return done; });  co_await otherRoutine();
// and is resumed by the engine in the frame phase "routines and timed calls". A wait is never
// shorter than one frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace ks {

class Engine;
using RoutineId = uint64_t;

struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frames, Until };
    Kind kind = Kind::None;
    double seconds = 0;  // requested duration for the time kinds
    uint64_t frames = 0;  // requested frame count for Frames
    std::function<bool()> predicate;
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one; the caller resumes when it finishes.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
        handle.promise().state = parent.promise().state;
        handle.promise().continuation = parent;
        return handle;
    }
    void await_resume() const noexcept {}

    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> release() {
        auto h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

namespace detail {
// Records the wait on the routine's scheduler entry; implemented by the engine.
void registerWait(RoutineState* state, RoutineWait wait, std::coroutine_handle<> leaf);
}  // namespace detail

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::registerWait(h.promise().state, std::move(wait), h);
    }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter seconds(double s) { return {{RoutineWait::Kind::GameTime, s, 0, {}}}; }
// Waits the given seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) { return {{RoutineWait::Kind::RealTime, s, 0, {}}}; }
// Waits the given number of frames (at least one).
inline WaitAwaiter frames(uint64_t n) { return {{RoutineWait::Kind::Frames, 0, n < 1 ? 1 : n, {}}}; }
// Waits until the next frame.
inline WaitAwaiter nextFrame() { return frames(1); }
// Waits until the predicate is true, checked once per frame from the next frame on.
inline WaitAwaiter until(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Until, 0, 0, std::move(predicate)}};
}

}  // namespace ks
