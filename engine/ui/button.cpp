/*
 * Passes pointer events on to the operations bound in content and to listeners added from code.
 * Each enter, exit, down and up handler lets Selectable react first, then runs the bindings, then
 * the listeners.
 */
#include "engine/ui/button.h"

namespace ks {

KS_REGISTER_COMPONENT(Button) {
    // Registers the fields shared by selectable widgets before the button's own.
    Selectable::describe(type);
    type.field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .field("onPointerEnter", &Button::onPointerEnter)
        .field("onPointerExit", &Button::onPointerExit)
        .op("click", &Button::click);
}

void Button::click() {
    onClick.invoke();
    clickListeners.invoke();
}

bool Button::press() {
    if (!isInteractable()) return false;
    PointerEvent event;
    pointerDown(event);
    pointerUp(event);
    // A listener may have switched the button off in between; the click is then skipped.
    if (isAlive() && isInteractable()) pointerClick(event);
    // Still true when the click was skipped, because the press itself was taken.
    return true;
}

void Button::pointerEnter(const PointerEvent& event) {
    Selectable::pointerEnter(event);
    onPointerEnter.invoke();
    pointerEnterListeners.invoke();
}

void Button::pointerExit(const PointerEvent& event) {
    Selectable::pointerExit(event);
    onPointerExit.invoke();
    pointerExitListeners.invoke();
}

void Button::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    onPointerDown.invoke();
    pointerDownListeners.invoke();
}

void Button::pointerUp(const PointerEvent& event) {
    Selectable::pointerUp(event);
    onPointerUp.invoke();
    pointerUpListeners.invoke();
}

// Pointer clicks and the "click" operation share one path, so both reach the same bindings and
// listeners.
void Button::pointerClick(const PointerEvent&) { click(); }

}  // namespace ks
