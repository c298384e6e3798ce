#include "game/foundation/scene_flow.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void handOffThroughLoadingScreen(Engine& engine, std::string_view scene) {
    engine.store().setString(keys::NextSceneName, std::string(scene));
    engine.store().save();
    engine.scenes().loadScene(scenes::LoadingScreen);
}

}  // namespace ks
