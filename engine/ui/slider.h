#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along the widget.
// `fillRect` stretches from the start to the value and `handleRect` sits at the value (their
// anchors are moved). Changes call `onValueChanged` (calls without an argument receive the float)
// and the code listeners.
#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace ks {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    EventList onValueChanged;
    UiEvent<float> valueListeners;

    // --- value
    // Sets the value (clamped, rounded for whole numbers); notifies when it changed.
    void setValue(float newValue);
    // Sets the value without notifying anyone.
    void setValueWithoutNotify(float newValue);
    // The value as 0..1 between the ends.
    float normalizedValue() const;
    // Sets the value from 0..1 between the ends.
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    // --- PointerTarget
    void pointerDown(const PointerEvent& event) override;
    bool wantsDrag() const override { return true; }
    void drag(const PointerEvent& event) override;
    void applyLook() override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
};

}  // namespace ks

KS_ENUM(ks::SliderDirection, {ks::SliderDirection::LeftToRight, "LeftToRight"},
        {ks::SliderDirection::RightToLeft, "RightToLeft"}, {ks::SliderDirection::BottomToTop, "BottomToTop"},
        {ks::SliderDirection::TopToBottom, "TopToBottom"});
