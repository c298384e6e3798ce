#pragma once
// PanelFocus: a panel's buttons without a mouse. One button holds the focus, shown by `marker`
// (a frame drawn behind it, a little larger); the arrow keys and the pad's d-pad move the focus
// to the nearest shown button in that direction, and Enter or the pad's A presses it. The focus
// starts on the first button each time the panel opens.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class PanelFocus : public Component {
public:
    std::vector<Ref<SceneObject>> buttons;  // in the order the focus starts from
    Ref<SceneObject> marker;
    float border = 12;  // pixels of marker around the focused button, each side

    // The focused button, or nullptr when none is shown.
    SceneObject* focused() const;
    // Moves the focus one step in a direction (x right, y up); false when nothing lies that way.
    bool move(Vec2 direction);
    // Presses the focused button; false when there is none or it takes no presses.
    bool activate();

    void onEnable() override;
    void onFrame() override;

private:
    bool usable(size_t index) const;
    void placeMarker();
    size_t focus = 0;
};

}  // namespace ks
