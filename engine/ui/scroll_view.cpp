#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(ScrollView) {
    type.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("scrollSensitivity", &ScrollView::scrollSensitivity)
        .field("clipContent", &ScrollView::clipContent);
}

bool ScrollView::limits(Vec2& low, Vec2& high) const {
    const UiRect* view = getComponent<UiRect>();
    const UiRect* moved = content.get();
    if (!view || !moved || !view->placed() || !moved->placed()) return false;
    // Both boxes are compared on screen, then brought back to canvas units of the content.
    const ScreenRect v = view->screenRect();
    const ScreenRect c = moved->screenRect();
    const float scale = std::max(1e-6f, moved->toScreen().pixelScale());
    // x: the content's left edge may go from (view right - content width) up to view left.
    const float minLeft = std::min(v.x, v.x + v.width - c.width);
    low.x = (minLeft - c.x) / scale;
    high.x = (v.x - c.x) / scale;
    if (c.width <= v.width) low.x = high.x;
    // y (canvas units grow upwards, screen y downwards): the top edge may go from the view's top
    // up to where the bottom edges meet.
    const float maxTopScreen = std::min(v.y, v.y + v.height - c.height);
    low.y = (c.y - v.y) / scale;
    high.y = (c.y - maxTopScreen) / scale;
    if (c.height <= v.height) high.y = low.y;
    return true;
}

void ScrollView::scrollBy(Vec2 units) {
    UiRect* moved = content.get();
    if (!moved) return;
    if (!horizontal) units.x = 0;
    if (!vertical) units.y = 0;
    Vec2 low, high;
    if (limits(low, high)) units = glm::clamp(units, low, high);
    moved->anchoredPosition += units;
    // Keep the cached layout in step so repeated moves within a frame add up correctly.
    UiBox box = moved->box();
    box.min += units;
    moved->storeLayout(box, moved->toScreen());
}

void ScrollView::clampContent() { scrollBy(Vec2(0, 0)); }

Vec2 ScrollView::normalizedPosition() const {
    Vec2 low, high;
    if (!limits(low, high)) return {0, 1};
    // low..high are the moves still possible; where zero sits between them is the position.
    const auto fraction = [](float lo, float hi, float endAtLow) {
        if (hi - lo < 1e-4f) return endAtLow;
        return std::clamp(-lo / (hi - lo), 0.0f, 1.0f);
    };
    const float x = 1 - fraction(low.x, high.x, 1);
    const float y = fraction(low.y, high.y, 0);
    return {x, 1 - y};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    Vec2 low, high;
    if (!limits(low, high)) return;
    const Vec2 now = normalizedPosition();
    const Vec2 span = high - low;
    // x grows as the content moves left (negative units), y as it moves down.
    scrollBy(Vec2(-(position.x - now.x) * span.x, -(position.y - now.y) * span.y));
}

void ScrollView::drag(const PointerEvent& event) {
    const UiRect* view = getComponent<UiRect>();
    const float scale = view && view->placed() ? std::max(1e-6f, view->toScreen().pixelScale()) : 1;
    scrollBy(Vec2(event.delta.x, -event.delta.y) / scale);
}

bool ScrollView::scroll(Vec2 amount) {
    if (amount == Vec2(0, 0)) return false;
    // The wheel turned away from the player shows what is above: the content moves down.
    scrollBy(Vec2(horizontal && !vertical ? amount.y : amount.x, vertical ? -amount.y : 0) * scrollSensitivity);
    return true;
}

}  // namespace ks
