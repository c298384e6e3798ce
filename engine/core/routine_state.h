/*
 * Ties a routine's current wait to its owner and coroutine handles, and owns the outermost
 * coroutine.
 */
#pragma once
// The scheduler's record of one running routine (engine-internal).
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace ks {

struct RoutineState {
    RoutineId id = 0;
    Engine* engine = nullptr;
    Ref<Component> owner;
    std::coroutine_handle<Routine::promise_type> root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    double target = 0;
    uint64_t registeredFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    ~RoutineState() {
        // Leaf is not destroyed here: awaited routines are freed by their own Routine objects.
        if (root) root.destroy();
    }
};

}  // namespace ks
