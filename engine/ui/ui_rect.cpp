/*
 * Works out a widget's box from its parent's box and its map to the screen from its parent's map.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(UiRect) {
    type.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
}

void UiRect::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void UiRect::place(const UiBox& parent, const Affine2& parentToScreen, UiBox& outBox, Affine2& outToScreen) const {
    const Vec2 lowAnchor = parent.min + anchorMin * parent.size;
    const Vec2 highAnchor = parent.min + anchorMax * parent.size;
    // Equal anchors leave sizeDelta as the size; anchors 0 and 1 in an 800 wide parent with a
    // delta of -20 give 780.
    const Vec2 size = (highAnchor - lowAnchor) + sizeDelta;
    const Transform& t = transform();
    const Vec3& local = t.localPosition();
    const Vec2 pivotPoint = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition + Vec2(local.x, local.y);
    outBox.min = pivotPoint - size * pivot;
    outBox.size = size;

    outToScreen = parentToScreen;
    const Quat& q = t.localRotation();
    const Vec3& s = t.localScale();
    const bool turned = std::abs(q.z) > 1e-7f;
    const bool scaled = s.x != 1 || s.y != 1;
    // The box already holds the position, so an unturned, unscaled widget uses its parent's map as
    // it is.
    if (!turned && !scaled) return;
    Affine2 local2 = Affine2::translation(pivotPoint);
    if (turned) local2 = local2 * Affine2::rotation(glm::degrees(2 * std::atan2(q.z, q.w)));
    if (scaled) local2 = local2 * Affine2::scale(Vec2(s.x, s.y));
    // Read from right to left: the pivot moves to the origin, the widget is scaled, turned and
    // moved back, so the pivot stays fixed.
    outToScreen = parentToScreen * local2 * Affine2::translation(-pivotPoint);
}

}  // namespace ks
