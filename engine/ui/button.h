#pragma once
// Button: a pressable widget. A press calls its pointer-down list and listeners when the pointer
// goes down, its pointer-up ones when that pointer goes up (always, paired with the down), and
// its click list and listeners when it goes up over the button. Pointer enter and exit report
// the mouse moving over and off it, and a finger going down on it and up again. Content binds operations in
// `onClick` / `onPointerDown` / `onPointerUp`; code adds listeners that can be removed.
#include <functional>

#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ks {

class Button : public Selectable {
public:
    EventList onClick;
    EventList onPointerDown;
    EventList onPointerUp;
    EventList onPointerEnter;
    EventList onPointerExit;
    UiEvent<> pointerDownListeners;
    UiEvent<> pointerUpListeners;
    UiEvent<> pointerEnterListeners;
    UiEvent<> pointerExitListeners;

    // --- click listeners from code (content bindings in onClick are not affected)
    // Adds a click listener; returns its id.
    ListenerId addListener(std::function<void()> listener) { return clickListeners.addListener(std::move(listener)); }
    // Removes one click listener; false when none has that id.
    bool removeListener(ListenerId id) { return clickListeners.removeListener(id); }
    // Removes every click listener added from code.
    void removeAllListeners() { clickListeners.removeAllListeners(); }
    // Number of click listeners added from code.
    size_t listenerCount() const { return clickListeners.listenerCount(); }

    // Runs the click: the content bindings, then the code listeners.
    void click();
    // Presses it as a finger would: down, up and click. False (and nothing happens) when it
    // does not take presses.
    bool press();

    // --- PointerTarget
    void pointerEnter(const PointerEvent& event) override;
    void pointerExit(const PointerEvent& event) override;
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;
    void pointerClick(const PointerEvent& event) override;

private:
    UiEvent<> clickListeners;
};

}  // namespace ks
