#include "game/foundation/load_scene.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "game/foundation/cut_scene_skip.h"

namespace ks {

void LoadScene::LoadNextScene() {
    waiting = true;
    startRoutine(loadLater());
}

void LoadScene::onFrame() {
    if (!waiting || !cutSceneSkipPressed(engine().service<InputService>())) return;
    waiting = false;
    stopAllRoutines();
    engine().scenes().loadScene(kBuildIndex);
}

Routine LoadScene::loadLater() {
    co_await seconds(kDelay);
    waiting = false;
    engine().scenes().loadScene(kBuildIndex);
}

KS_REGISTER_COMPONENT(LoadScene) { type.op("LoadNextScene", &LoadScene::LoadNextScene); }

}  // namespace ks
