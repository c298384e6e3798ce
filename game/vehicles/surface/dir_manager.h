#pragma once
// DirManager: mud on the player's screen. Riding through a volume tagged "Dirt" shows the HUD's
// mud overlay for `dirtTime` seconds (fading over the last of them) with the "DirtSound"; a second volume touched while the mud
// shows neither extends it nor starts it again.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;

class DirManager : public Component {
public:
    float dirtTime = 2;  // seconds
    Ref<SceneObject> runtimeDirtEffect;  // the HUD's mud overlay (`UIController.Dirt_Effect`)
    Ref<SceneObject> dirtImage;          // its first child, the splash that is shown and hidden
    bool once = true;                    // false while a splash shows
    static constexpr float kFadeTime = 0.6f;  // seconds at the end of a splash over which it fades

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

private:
    Routine splash();
    bool foundOverlay = false;
};

}  // namespace ks
