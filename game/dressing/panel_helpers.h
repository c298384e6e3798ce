#pragma once
// Small helpers of menus and panels: a button that stands idle while another object shows, a
// camera switched on when an animation ends, event lists fired on enabling, and the level list
// whose pieces are renamed for the grid.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

// BtnDisabler: every frame, the button on its object takes presses exactly when `yourObject`
// is not shown (no object set: always).
class BtnDisabler : public Component {
public:
    Ref<SceneObject> yourObject;
    void onFrame() override;
};

// EnableCameraAfterAnimationComplete: an animation's last event shows the scene's camera.
class EnableCameraAfterAnimationComplete : public Component {
public:
    Ref<SceneObject> mainCamera;
    // Shows `mainCamera`.
    void EnableCamera();
};

// InvokeEventsOnEnable: fires `eventsOnEnable` when enabled (if `invokeOnEnable`) or when asked,
// and `eventsOnDisable` when disabled.
class InvokeEventsOnEnable : public Component {
public:
    bool invokeOnEnable = true;
    EventList eventsOnEnable;
    EventList eventsOnDisable;
    // Fires `eventsOnEnable` now.
    void InvokeEventsManually() { eventsOnEnable.invoke(); }
    void onEnable() override;
    void onDisable() override { eventsOnDisable.invoke(); }
};

// NameChanger: when enabled, renames its object "Content_Parent" and its children "21", "22",
// ... in child order, keeping them in `children`.
class NameChanger : public Component {
public:
    int totalChilds = 0;
    std::vector<Ref<SceneObject>> children;
    static constexpr int kFirstNumber = 21;
    void onEnable() override;
};

}  // namespace ks
