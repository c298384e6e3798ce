#pragma once
// Toggle: an on/off switch. A click flips it; `graphic` (a check mark) is shown while on.
// Changes from a click or setIsOn call the `onValueChanged` list (calls without an argument of
// their own receive the new bool) and the code listeners.
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ks {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<SceneObject> graphic;
    EventList onValueChanged;
    UiEvent<bool> valueListeners;

    void onStart() override { showGraphic(); }

    // Sets the state; notifies when it changed.
    void setIsOn(bool value);
    // Sets the state without notifying anyone.
    void setIsOnWithoutNotify(bool value);
    // Flips the state as a click does; false when it does not take presses.
    bool press();

    void pointerClick(const PointerEvent& event) override;

private:
    void showGraphic();
};

}  // namespace ks
