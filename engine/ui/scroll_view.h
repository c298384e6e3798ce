#pragma once
// ScrollView: a viewport (its own rectangle, which clips what is drawn and pressed below it)
// over a larger `content` rectangle that a drag or the wheel moves. The content stays covering
// the viewport: it cannot be pulled past its ends, and content smaller than the viewport rests
// at the top-left.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/ui_rect.h"

namespace ks {

class ScrollView : public Component, public PointerTarget {
public:
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units per wheel notch.
    float scrollSensitivity = 60;
    bool clipContent = true;

    // Moves the content by canvas units (x right, y up), kept inside its limits.
    void scrollBy(Vec2 units);
    // 0..1 per axis: x 0 = left end shown, y 1 = top end shown.
    Vec2 normalizedPosition() const;
    // Scrolls so that the normalised position is shown.
    void setNormalizedPosition(Vec2 position);
    // Keeps the content inside its limits (the UI service calls it after each layout).
    void clampContent();

    // --- PointerTarget
    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& event) override;
    bool scroll(Vec2 amount) override;

private:
    // How far the content may still move (in the viewport's space): [low, high] per axis.
    bool limits(Vec2& low, Vec2& high) const;
};

}  // namespace ks
