#pragma once
// PointerTarget: what the UI service talks to when a mouse button or a finger goes down, moves,
// goes up or the wheel turns over a widget. Down and up always come in pairs: a target that got
// a down gets its up, even if it was switched off or made non-interactable in between.
#include "engine/core/math.h"

namespace ks {

struct PointerEvent {
    int pointerId = -1;       // -1 the mouse, else a finger id
    Vec2 position{0, 0};      // window pixels
    Vec2 delta{0, 0};         // movement since the last event, pixels
    Vec2 pressPosition{0, 0}; // where it went down
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    // True when presses do something now (interactable, enabled, active).
    virtual bool acceptsPointer() const = 0;
    // The pointer came over it (the mouse moving in, or a finger going down on it).
    virtual void pointerEnter(const PointerEvent&) {}
    // The pointer left it (the mouse moving out, or that finger going up).
    virtual void pointerExit(const PointerEvent&) {}
    // The pointer went down over it.
    virtual void pointerDown(const PointerEvent&) {}
    // The pointer that went down over it went up (anywhere).
    virtual void pointerUp(const PointerEvent&) {}
    // The pointer went down and up over it.
    virtual void pointerClick(const PointerEvent&) {}
    // True when moving a pressed pointer drags it (sliders, scroll views) instead of cancelling
    // nothing; buttons inside a scroll view hand the drag to it.
    virtual bool wantsDrag() const { return false; }
    // The pressed pointer moved.
    virtual void drag(const PointerEvent&) {}
    // The wheel turned over it; true when it used the movement.
    virtual bool scroll(Vec2 amount) { return false; }
};

}  // namespace ks
