/*
 * Splashes mud over the HUD when a collider tagged Dirt enters the trigger, then fades it out and
 * hides it. onEnable takes the overlay from the UIController, and onTriggerEnter starts the splash
 * routine. The `once` flag gates them: cleared as a splash starts and set again at its end, so
 * hits in between are ignored.
 */
#include "game/vehicles/surface/dir_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_image.h"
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
    SceneObject* shown = dirtImage.get();
    const Ref<UiImage> picture = shown ? shown->getComponent<UiImage>() : nullptr;
    const float opacity = picture ? picture->color.a : 1.0f;
    if (shown) shown->setActive(true);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("DirtSound");
    // The mud runs off over the last moments instead of vanishing at once.
    const float fade = std::min(kFadeTime, std::max(0.0f, dirtTime));
    // A dirtTime no longer than kFadeTime leaves no hold here: the fade takes all of it.
    co_await seconds(std::max(0.0f, dirtTime - fade));
    for (float left = fade; left > 0;) {
        if (UiImage* p = picture.get()) p->color.a = opacity * left / fade;
        co_await nextFrame();
        left -= static_cast<float>(engine().time().deltaTime());
    }
    if (SceneObject* image = dirtImage.get()) {
        image->setActive(false);
        // The fade leaves alpha near zero, and the next splash reads its full strength from this
        // colour, so the starting value must go back.
        if (UiImage* p = image->getComponent<UiImage>()) p->color.a = opacity;
    }
    once = true;
}

}  // namespace ks
