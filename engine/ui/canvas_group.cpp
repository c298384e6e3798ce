/*
 * Registers the group's fields and decides whether presses are allowed by walking from an object
 * up through its parents.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::allowsPresses(const SceneObject& object) {
    // Disabled groups are passed over; the first enabled one with `interactable` off settles it.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const CanvasGroup* group = o->getComponent<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return true;
}

}  // namespace ks
