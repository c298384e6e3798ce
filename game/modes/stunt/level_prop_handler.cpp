/*
 * Shows the props of the stored level when the component is enabled in a mode other than stunt or
 * free ride.
 */
#include "game/modes/stunt/level_prop_handler.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"

namespace ks {

KS_REGISTER_COMPONENT(LevelPropHandler) {
    type.field("selectedLevel", &LevelPropHandler::selectedLevel).field("LevelProps", &LevelPropHandler::LevelProps);
}

void LevelPropHandler::onEnable() {
    const SceneMode mode = sceneMode(engine());
    if (mode.is(GameMode::Stunt) || mode.is(GameMode::FreeRide)) return;
    // Overwrites the value set in the scene. With 5 entries, levels 0 to 4 show props and 5 shows
    // none. Other entries are not hidden here, so they must already be hidden in the scene.
    selectedLevel = engine().store().getInt(keys::SelectedLevel);
    if (selectedLevel >= 0 && selectedLevel < static_cast<int>(LevelProps.size()))
        show(LevelProps[static_cast<size_t>(selectedLevel)], true);
}

}  // namespace ks
