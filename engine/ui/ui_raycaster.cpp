/*
 * Passes point queries to UiService, limited to the canvas found at or above this component.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_service.h"

namespace ks {

KS_REGISTER_COMPONENT(UiRaycaster) {}

std::vector<SceneObject*> UiRaycaster::raycast(Vec2 point) const {
    const Canvas* canvas = getComponentInParent<Canvas>();
    if (!canvas) return {};
    return engine().service<UiService>().raycast(point, canvas);
}

// Looks through the whole list, so an object covered by others still counts as hit.
bool UiRaycaster::hits(Vec2 point, const SceneObject& target) const {
    const auto found = raycast(point);
    return std::find(found.begin(), found.end(), &target) != found.end();
}

}  // namespace ks
