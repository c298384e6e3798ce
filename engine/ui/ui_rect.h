#pragma once
// UiRect: where a widget sits inside its parent's rectangle (or the canvas). Units are canvas
// units (the reference resolution), y grows upwards, anchors and pivot run 0..1 from the
// lower-left corner:
//   the anchor points are parent.min + anchorMin/anchorMax * parent.size;
//   size = (anchorMax point - anchorMin point) + sizeDelta;
//   the pivot sits at lerp(anchor points, pivot) + anchoredPosition (+ the transform's local x, y,
//   which is how tweens move widgets), and the rectangle spans pivot - size * pivot.
// The object's transform also scales (x, y) and turns (z rotation, counter-clockwise) the
// widget and its children about the pivot.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // --- placement helpers
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void stretchToParent();
    // Sets both anchors to one point.
    void setAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }

    // --- results of the last layout pass (UiService::updateLayout, run every frame)
    // The rectangle in its own space (canvas units, y up).
    const UiBox& box() const { return layoutBox; }
    // The map from its own space to window pixels.
    const Affine2& toScreen() const { return layoutToScreen; }
    // The window-pixel bounding rectangle (origin top-left).
    ScreenRect screenRect() const { return boundsOf(layoutBox, layoutToScreen); }
    // The window-pixel position of the pivot.
    Vec2 screenPivot() const { return layoutToScreen.apply(layoutBox.min + layoutBox.size * pivot); }
    // True once a layout pass has placed it.
    bool placed() const { return hasLayout; }

    // Computes the box in the parent's space and this widget's map to the screen.
    void place(const UiBox& parent, const Affine2& parentToScreen, UiBox& outBox, Affine2& outToScreen) const;
    // Stores a layout result (the UI service calls this).
    void storeLayout(const UiBox& box, const Affine2& map) {
        layoutBox = box;
        layoutToScreen = map;
        hasLayout = true;
    }

private:
    UiBox layoutBox;
    Affine2 layoutToScreen;
    bool hasLayout = false;
};

}  // namespace ks
