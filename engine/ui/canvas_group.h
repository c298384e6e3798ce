#pragma once
// CanvasGroup: fades a widget and everything below it (`alpha` multiplies their colours), and can
// make the whole subtree ignore the pointer (`blocksRaycasts` off) or refuse presses
// (`interactable` off) without touching each widget.
#include "engine/core/component.h"

namespace ks {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // True when no enabled group on the object or above it turns presses off.
    static bool allowsPresses(const SceneObject& object);
};

}  // namespace ks
