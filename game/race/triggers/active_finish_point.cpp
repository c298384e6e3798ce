/*
 * Decides once, when the object starts, whether this finish stays in the scene, using the stored
 * level and mode.
 */
#include "game/race/triggers/active_finish_point.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(ActiveFinishPoint) {}

bool ActiveFinishPoint::keptFor(int selectedLevel, int currentMode) { return selectedLevel == 0 && currentMode != 1; }

void ActiveFinishPoint::onStart() {
    // The level menu writes the level it starts to "SelectedLevel".
    const SettingsStore& store = engine().store();
    // Missing keys read as 0, so the object stays when nothing is stored; level 0 with mode 1
    // hides it, as does level 2 with mode 0.
    if (!keptFor(store.getInt(keys::SelectedLevel, 0), store.getInt(keys::currentMode, 0))) object().setActive(false);
}

}  // namespace ks
