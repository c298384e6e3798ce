/*
 * Turns a pointer position into a value and the value back into anchor positions. A press or drag
 * goes through setFromPointer, which finds the fraction along the widget's own box, and then
 * setValue, which clamps, stores and notifies; applyLook later places the fill and handle from the
 * stored value.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/event_value.h"

namespace ks {

KS_REGISTER_COMPONENT(Slider) {
    Selectable::describe(type);
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // The ends may be given in either order; std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Swapped ends work too: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float newValue) { value = clampValue(newValue); }

void Slider::setValue(float newValue) {
    const float clamped = clampValue(newValue);
    if (clamped == value) return;
    // Stored before the callbacks run, so one that reads the slider sees the new value.
    value = clamped;
    invokeWithValue(onValueChanged, OpArg(value));
    valueListeners.invoke(value);
}

void Slider::setFromPointer(Vec2 screen) {
    const UiRect* rect = getComponent<UiRect>();
    if (!rect || !rect->placed()) return;
    const Vec2 local = rect->toScreen().inverse().apply(screen);
    const UiBox& box = rect->box();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? box.size.x : box.size.y;
    if (extent <= 0) return;
    float t = horizontal ? (local.x - box.min.x) / extent : (local.y - box.min.y) / extent;
    // Local y grows upward, so TopToBottom is flipped like RightToLeft: a press a quarter along
    // from the left gives 0.25, then 0.75.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::pointerDown(const PointerEvent& event) {
    Selectable::pointerDown(event);
    setFromPointer(event.position);
}

void Slider::drag(const PointerEvent& event) { setFromPointer(event.position); }

void Slider::applyLook() {
    Selectable::applyLook();
    // Catches values or limits written straight to the fields; this correction notifies nobody.
    value = clampValue(value);
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fillRect.get()) {
        // Reversed, t = 0.3 fills from 0.7 to 1.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = reversed ? 1 - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace ks
