/*
 * Scans the shine objects at start and stores the index of the last one active in the hierarchy as
 * the selected level.
 */
#include "game/menus/levels/selected_level_manager.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(SelectedLevelManager) {
    type.field("shineImages", &SelectedLevelManager::shineImages)
        .field("SelectedLevel", &SelectedLevelManager::SelectedLevel);
}

void SelectedLevelManager::onStart() {
    bool found = false;
    // The scan has no early exit, so with shines 0, 1 and 2 shown the result is 2.
    for (size_t index = 0; index < shineImages.size(); ++index)
        if (shineImages[index] && shineImages[index]->activeInHierarchy()) {
            SelectedLevel = static_cast<int>(index);
            found = true;
        }
    // With no shine shown, the stored selection stays untouched.
    if (found) engine().store().setInt(keys::SelectedLevel, SelectedLevel);
}

}  // namespace ks
