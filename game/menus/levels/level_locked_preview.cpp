/*
 * Shows and hides the object's first child as the pointer enters and leaves.
 */
#include "game/menus/levels/level_locked_preview.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(LevelLockedPreview) {
    type.op("OnPointerEnter", &LevelLockedPreview::OnPointerEnter)
        .op("OnPointerExit", &LevelLockedPreview::OnPointerExit);
}

void LevelLockedPreview::showPreview(bool shown) {
    // An object without children has nothing to preview, so child 0 is not asked for.
    if (object().childCount() > 0) object().child(0).setActive(shown);
}

void LevelLockedPreview::OnPointerEnter() { showPreview(true); }
void LevelLockedPreview::OnPointerExit() { showPreview(false); }

}  // namespace ks
