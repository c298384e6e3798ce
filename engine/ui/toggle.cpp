/*
 * Flips a stored bool, shows or hides the mark to match, and then notifies. A click and press both
 * end in setIsOn, which updates the mark through setIsOnWithoutNotify before any listener runs and
 * does nothing when the value is unchanged.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/event_value.h"

namespace ks {

KS_REGISTER_COMPONENT(Toggle) {
    Selectable::describe(type);
    type.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("setIsOn", &Toggle::setIsOn);
}

void Toggle::showGraphic() {
    // `graphic` here is the mark's field, which hides Selectable::graphic().
    if (SceneObject* mark = graphic.get())
        if (mark->activeSelf() != isOn) mark->setActive(isOn);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    isOn = value;
    showGraphic();
}

void Toggle::setIsOn(bool value) {
    if (value == isOn) return;
    setIsOnWithoutNotify(value);
    invokeWithValue(onValueChanged, OpArg(value));
    valueListeners.invoke(value);
}

bool Toggle::press() {
    if (!isInteractable()) return false;
    PointerEvent event;
    pointerDown(event);
    pointerUp(event);
    pointerClick(event);
    return true;
}

void Toggle::pointerClick(const PointerEvent&) { setIsOn(!isOn); }

}  // namespace ks
