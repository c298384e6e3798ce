#pragma once
// Small scene components: switching an object on when an animation ends, objects that remove
// themselves, creating the packaged "FullGame" template, and scene-configured event lists.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

// TurnOnNextScene: an animation calls CheckAnimationComplete when it finishes.
class TurnOnNextScene : public Component {
public:
    // Activates `nextLevelFlag`.
    void CheckAnimationComplete();
    Ref<SceneObject> nextLevelFlag;
};

// DestroyOnLoad: removes its own object as soon as it is created.
class DestroyOnLoad : public Component {
public:
    void onCreate() override;
};

// loadFromResources: creates one object from the packaged template "FullGame" at start.
class loadFromResources : public Component {
public:
    void onStart() override;
    static constexpr const char* kTemplate = "FullGame";
};

// OnEvent: runs its configured event list when started, enabled, disabled and destroyed.
class OnEvent : public Component {
public:
    void onStart() override { start.invoke(); }
    void onEnable() override { onEnableEvents.invoke(); }
    void onDisable() override { onDisableEvents.invoke(); }
    void onDestroy() override { onDestroyEvents.invoke(); }

    EventList start;
    EventList onEnableEvents;
    EventList onDisableEvents;
    EventList onDestroyEvents;
};

}  // namespace ks
