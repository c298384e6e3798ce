#include "game/foundation/load_scene.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"

namespace ks {

void LoadScene::LoadNextScene() { startRoutine(loadLater()); }

Routine LoadScene::loadLater() {
    co_await seconds(kDelay);
    engine().scenes().loadScene(kBuildIndex);
}

KS_REGISTER_COMPONENT(LoadScene) { type.op("LoadNextScene", &LoadScene::LoadNextScene); }

}  // namespace ks
