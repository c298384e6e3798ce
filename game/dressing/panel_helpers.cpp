/*
 * Small panel components, each driven by the engine's enable and frame callbacks or by an
 * operation registered under a name. One watches another object's visibility to gate a button, one
 * shows a camera when called, one relays enabling to an event list, and one renames an object and
 * its children while collecting them. They share no state and do not call each other.
 */
#include "game/dressing/panel_helpers.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace ks {

KS_REGISTER_COMPONENT(BtnDisabler) { type.field("yourObject", &BtnDisabler::yourObject); }
KS_REGISTER_COMPONENT(EnableCameraAfterAnimationComplete) {
    type.field("mainCamera", &EnableCameraAfterAnimationComplete::mainCamera)
        .op("EnableCamera", &EnableCameraAfterAnimationComplete::EnableCamera);
}
KS_REGISTER_COMPONENT(InvokeEventsOnEnable) {
    type.field("invokeOnEnable", &InvokeEventsOnEnable::invokeOnEnable)
        .field("eventsOnEnable", &InvokeEventsOnEnable::eventsOnEnable)
        .field("eventsOnDisable", &InvokeEventsOnEnable::eventsOnDisable)
        .op("InvokeEventsManually", &InvokeEventsOnEnable::InvokeEventsManually);
}
KS_REGISTER_COMPONENT(NameChanger) {
    type.field("totalChilds", &NameChanger::totalChilds).field("children", &NameChanger::children);
}

void BtnDisabler::onFrame() {
    Button* button = getComponent<Button>();
    if (!button) return;
    const SceneObject* other = yourObject.get();
    button->setInteractable(!(other && other->activeInHierarchy()));
}

void EnableCameraAfterAnimationComplete::EnableCamera() {
    if (SceneObject* camera = mainCamera.get()) camera->setActive(true);
}

void InvokeEventsOnEnable::onEnable() {
    if (invokeOnEnable) eventsOnEnable.invoke();
}

void NameChanger::onEnable() {
    object().setName("Content_Parent");
    // Every enabling fills the list again, so without this a second one would leave each child in
    // it twice.
    children.clear();
    totalChilds = static_cast<int>(object().childCount());
    for (size_t index = 0; index < object().childCount(); ++index) {
        SceneObject& child = object().child(index);
        // Child index 0 becomes "21", index 3 becomes "24".
        child.setName(std::to_string(kFirstNumber + static_cast<int>(index)));
        children.emplace_back(&child);
    }
}

}  // namespace ks
