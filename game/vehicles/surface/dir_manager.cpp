#include "game/vehicles/surface/dir_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/foundation/audio_manager_my.h"
#include "game/hud/ui_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(DirManager) {
    type.field("dirtTime", &DirManager::dirtTime)
        .field("runtimeDirtEffect", &DirManager::runtimeDirtEffect)
        .field("dirtImage", &DirManager::dirtImage)
        .field("once", &DirManager::once);
}

void DirManager::onEnable() {
    if (foundOverlay) return;
    UIController* hud = UIController::instance.get();
    if (!hud || !hud->Dirt_Effect) return;  // asked again on the next enabling
    foundOverlay = true;
    runtimeDirtEffect = hud->Dirt_Effect;
    SceneObject* overlay = runtimeDirtEffect.get();
    if (overlay && overlay->childCount() > 0) dirtImage = &overlay->child(0);
}

void DirManager::onTriggerEnter(Collider& other) {
    if (other.object().tag() != "Dirt" || !once) return;
    once = false;
    startRoutine(splash());
}

Routine DirManager::splash() {
    if (SceneObject* image = dirtImage.get()) image->setActive(true);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("DirtSound");
    co_await seconds(dirtTime);
    if (SceneObject* image = dirtImage.get()) image->setActive(false);
    once = true;
}

}  // namespace ks
