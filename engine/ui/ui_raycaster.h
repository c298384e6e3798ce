#pragma once
// UiRaycaster: placed on a canvas object, answers which of that canvas's images (and texts that
// are ray-cast targets) lie under a window point, topmost first.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ks {

class SceneObject;

class UiRaycaster : public Component {
public:
    // The objects under a window point (pixels, origin top-left), topmost first; valid until
    // objects are next created or destroyed.
    std::vector<SceneObject*> raycast(Vec2 point) const;
    // True when the object is among those under the point.
    bool hits(Vec2 point, const SceneObject& target) const;
};

}  // namespace ks
