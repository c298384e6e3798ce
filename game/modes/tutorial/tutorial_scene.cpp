/*
 * Starts reading the racing scene when the screen opens, but holds back its activation until
 * LetsPlay releases it.
 */
#include "game/modes/tutorial/tutorial_scene.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/scene_names.h"

namespace ks {

KS_REGISTER_COMPONENT(Tutorial_Scene) { type.op("LetsPlay", &Tutorial_Scene::LetsPlay); }

void Tutorial_Scene::onStart() {
    ao = engine().scenes().loadSceneAsync(scenes::GamePlay);
    if (ao) ao->allowActivation = false;
}

bool Tutorial_Scene::ready() const { return ao && !ao->failed() && ao->progress() >= 0.9f; }

void Tutorial_Scene::LetsPlay() {
    if (played) return;
    played = true;
    engine().time().setTimeScale(1);
    // ready() is not required here: an early press only lifts the hold. Without a usable
    // background read, the scene is loaded directly.
    if (ao && !ao->failed()) ao->allowActivation = true;
    else engine().scenes().loadScene(scenes::GamePlay);
}

}  // namespace ks
