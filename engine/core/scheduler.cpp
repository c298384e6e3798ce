// Routines and timed calls: the engine's two kinds of timed work.
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_state.h"

namespace ks {

namespace {
// Slack added to the clock before it is compared with a due time, so a sum of frame steps that
// lands a rounding error short of the target counts as reached now, not a frame later.
constexpr double kTimeEpsilon = 1e-9;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // This runs while the exception is still being handled, so a bare rethrow recovers its
        // type for logging. Both handlers swallow it, so it never reaches the code that resumed
        // the routine.
        throw;
    } catch (const std::exception& e) {
        Log::warning(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::warning("a routine stopped on an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, and the source is emptied below, so a
        // coroutine frame has one owner.
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

// Records what a suspended routine waits for. The leaf is the coroutine to resume, which can
// differ from the root when routines nest; routineDue reads the rest.
void detail::registerWait(RoutineState* state, RoutineWait wait, std::coroutine_handle<> leaf) {
    if (!state) return;
    const Time& time = state->engine->time();
    state->leaf = leaf;
    state->registeredFrame = time.frameCount();
    switch (wait.kind) {
        // The target is an absolute clock time. A negative wait counts as zero: -2 s at game time
        // 10 gives target 10.
        case RoutineWait::Kind::GameTime: state->target = time.gameTime() + std::max(0.0, wait.seconds); break;
        case RoutineWait::Kind::RealTime: state->target = time.realTime() + std::max(0.0, wait.seconds); break;
        default: state->target = 0; break;
    }
    state->wait = std::move(wait);
}

RoutineId Component::startRoutine(Routine routine) {
    auto handle = routine.release();
    if (!handle) return 0;
    if (destroyed || !owner->activeInHierarchy()) {
        Log::warning("a routine cannot start on the inactive object '" + owner->name() + "'");
        // release() passed ownership of the frame to this method, so a refused routine must be
        // destroyed here.
        handle.destroy();
        return 0;
    }
    Engine& engine = owner->engine();
    auto state = std::make_unique<RoutineState>();
    state->id = engine.nextRoutineId++;
    state->engine = &engine;
    state->owner = this;
    state->root = handle;
    state->leaf = handle;
    // Set before the first resume, because registerWait ignores a wait that comes without a state.
    handle.promise().state = state.get();
    // The pointer stays valid if the routine starts others and the vector grows, since the states
    // live on the heap.
    RoutineState* raw = state.get();
    engine.routines.push_back(std::move(state));
    // Run at once up to the first wait, like any other call.
    raw->running = true;
    handle.resume();
    raw->running = false;
    // A routine that ends within its first step is only marked; runScheduled erases it later. Its
    // id is still returned.
    if (handle.done() || raw->stopRequested) raw->finished = true;
    return raw->id;
}

void Component::stopRoutine(RoutineId id) {
    for (auto& r : owner->engine().routines) {
        if (r->id != id || r->finished) continue;
        // A routine may stop itself from inside its own step, so it is only flagged here and ends
        // once resume() returns.
        if (r->running) r->stopRequested = true;
        else r->finished = true;
    }
}

void Component::stopAllRoutines() { owner->engine().stopRoutinesOf(*this); }

void Engine::stopRoutinesOf(Component& component) {
    for (auto& r : routines) {
        if (r->finished || r->owner.get() != &component) continue;
        // The step being resumed finishes first; the routine ends at its next wait.
        if (r->running) r->stopRequested = true;
        else r->finished = true;
    }
}

// The negative period marks a one-shot call, which runScheduled cancels as it runs it.
void Component::callLater(std::string_view name, double delay) { callRepeating(name, delay, -1); }

void Component::callRepeating(std::string_view name, double delay, double period) {
    if (destroyed) return;
    const OpInfo* op = componentType ? componentType->op(name) : nullptr;
    if (!op) {
        Log::warning(std::string("cannot schedule '") + std::string(name) + "': no such operation on '" +
                     std::string(typeName()) + "'");
        return;
    }
    // Copied because the lambda runs in a later frame, when the caller's text may be gone.
    const std::string opName = op->name;
    scheduleCall(opName, op->method, [opName](Component& self) { self.invoke(opName); }, delay, period);
}

void Component::scheduleCall(std::string name, MethodKey method, std::function<void(Component&)> run, double delay,
                             double period) {
    if (destroyed) return;
    Engine& engine = owner->engine();
    // Zero means one fixed step; left at zero, the due time would never advance.
    if (period == 0) period = engine.time().fixedStep();
    // Filling in the registered name lets a call scheduled by method also be found by name.
    // Without one, it can be matched by method only.
    if (name.empty())
        if (const OpInfo* op = componentType ? componentType->op(method) : nullptr) name = op->name;
    engine.timedCalls.push_back({Ref<Component>(this), std::move(name), method, std::move(run),
                                 engine.time().gameTime() + std::max(0.0, delay), period,
                                 engine.time().frameCount()});
}

void Component::warnNotA(const char* cppType) const {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(cppType, nullptr, nullptr, &status), std::free);
    const std::string wanted = status == 0 && readable ? readable.get() : cppType;
    Log::warning("cannot call a member of " + wanted + " on component '" + std::string(typeName()) + "' of '" +
                 owner->name() + "': it is not one, or it is destroyed");
}

void Component::cancelCall(std::string_view name) {
    // Calls are marked, not erased, because a running call may cancel others while runScheduled
    // walks the vector by index. Unnamed calls never match, even for an empty name.
    for (auto& call : owner->engine().timedCalls)
        if (call.owner.get() == this && !call.name.empty() && call.name == name) call.cancelled = true;
}

void Component::cancelCall(const MethodKey& method) {
    for (auto& call : owner->engine().timedCalls)
        if (call.owner.get() == this && call.method == method) call.cancelled = true;
}

void Component::cancelAllCalls() { owner->engine().cancelCallsOf(*this); }

// A one-shot call no longer counts as pending while its own body runs, because it is marked
// cancelled beforehand.
bool Component::isCallPending(std::string_view name) const {
    for (const auto& call : owner->engine().timedCalls)
        if (!call.cancelled && call.owner.get() == this && !call.name.empty() && call.name == name) return true;
    return false;
}

bool Component::isCallPending(const MethodKey& method) const {
    for (const auto& call : owner->engine().timedCalls)
        if (!call.cancelled && call.owner.get() == this && call.method == method) return true;
    return false;
}

void Engine::cancelCallsOf(Component& component) {
    for (auto& call : timedCalls)
        if (call.owner.get() == &component) call.cancelled = true;
}

namespace {
bool routineDue(const RoutineState& r, const Time& time) {
    if (time.frameCount() <= r.registeredFrame) return false;  // never shorter than one frame
    switch (r.wait.kind) {
        case RoutineWait::Kind::GameTime: return time.gameTime() + kTimeEpsilon >= r.target;
        case RoutineWait::Kind::RealTime: return time.realTime() + kTimeEpsilon >= r.target;
        // A wait of 3 frames registered in frame 10 is due in frame 13; a wait of 0 is due in
        // frame 11 because of the check above.
        case RoutineWait::Kind::Frames: return time.frameCount() >= r.registeredFrame + r.wait.frames;
        // An empty predicate counts as fulfilled.
        case RoutineWait::Kind::Until: return !r.wait.predicate || r.wait.predicate();
        case RoutineWait::Kind::None: return true;
    }
    return true;
}
}  // namespace

void Engine::runScheduled() {
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait and are next looked at in the following pass.
    const size_t routineCount = routines.size();
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineState* r = routines[i].get();
        if (r->finished) continue;
        Component* owner = r->owner.get();
        if (!owner || !owner->object().activeInHierarchy()) {
            // Deactivating the object ends its routines for good; reactivating it does not resume
            // them.
            r->finished = true;
            continue;
        }
        if (!routineDue(*r, clockTime)) continue;
        auto leaf = r->leaf;
        // Cleared before resuming, because the routine registers its next wait during resume() and
        // a later reset would wipe it.
        r->wait = {};
        r->running = true;
        leaf.resume();
        r->running = false;
        // The root decides, so a nested routine that ends does not finish the outer one.
        if (r->root.done() || r->stopRequested) r->finished = true;
    }
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const auto& r) { return r->finished; }),
                   routines.end());

    const size_t callCount = timedCalls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (timedCalls[i].cancelled) continue;
        Component* owner = timedCalls[i].owner.get();
        // Only a vanished owner drops the call; unlike routines, timed calls keep running on
        // inactive objects.
        if (!owner) {
            timedCalls[i].cancelled = true;
            continue;
        }
        if (clockTime.frameCount() <= timedCalls[i].scheduledFrame) continue;
        if (clockTime.gameTime() + kTimeEpsilon < timedCalls[i].due) continue;
        // The call may schedule more calls, which can move the vector: nothing is held across it.
        const std::function<void(Component&)> run = timedCalls[i].run;
        // Updated before the call runs, so a cancel from inside it holds. The next due time builds
        // on the last one, not on the clock: due 1.0 with period 0.5, run at 1.1, is next due at
        // 1.5. A late call runs once per pass until it has caught up.
        if (timedCalls[i].period < 0) timedCalls[i].cancelled = true;
        else timedCalls[i].due += timedCalls[i].period;
        run(*owner);
    }
    // Erasing waits until the loop is over, so the indices stay valid throughout.
    timedCalls.erase(std::remove_if(timedCalls.begin(), timedCalls.end(), [](const auto& c) { return c.cancelled; }),
                     timedCalls.end());
}

}  // namespace ks
