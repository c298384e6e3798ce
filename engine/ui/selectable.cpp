/*
 * Pointer events only raise and lower two counters here; how the widget looks is worked out later,
 * when applyLook reads those counters and rewrites the override fields of the target image.
 * Because each pass starts from neutral values, a look left from an earlier state can't linger,
 * and onDisable writes neutral values too.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace ks {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsPresses(object());
}

UiImage* Selectable::graphic() const {
    if (UiImage* target = targetGraphic.get()) return target;
    return getComponent<UiImage>();
}

void Selectable::pointerEnter(const PointerEvent&) { ++hoverCount; }

void Selectable::pointerExit(const PointerEvent&) {
    // Several pointers may be over the widget at once, so this is a count; the floor at 0 stops an
    // unmatched exit from making the next enter count as none.
    if (hoverCount > 0) --hoverCount;
}

void Selectable::pointerDown(const PointerEvent&) { ++pressCount; }

void Selectable::pointerUp(const PointerEvent&) {
    if (pressCount > 0) --pressCount;
}

void Selectable::onDisable() {
    if (UiImage* image = graphic()) {
        image->tint = {1, 1, 1, 1};
        image->edgeColor = {0, 0, 0, 0};
        image->pressDepth = 0;
        image->swappedImage.reset();
        image->swappedSprite = {};
    }
}

void Selectable::applyLook() {
    UiImage* image = graphic();
    if (!image) return;
    // Unlike isInteractable, this leaves out the enabled and active state.
    const bool disabled = !interactable || !CanvasGroup::allowsPresses(object());
    // A held widget that becomes disabled shows the disabled look, though its press count stays.
    const bool pressed = isPressed() && !disabled;
    const bool hovered = isHovered() && !disabled;
    image->tint = {1, 1, 1, 1};
    image->edgeColor = {0, 0, 0, 0};
    image->edgeWidth = edgeWidth;
    image->pressDepth = pressed && transition != Transition::None ? pressedDepth : 0;
    image->swappedImage.reset();
    image->swappedSprite = {};
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            image->tint = disabled ? disabledColor : pressed ? pressedColor : hovered ? highlightedColor : normalColor;
            if (pressed) image->edgeColor = pressedEdgeColor;
            else if (hovered) image->edgeColor = highlightedEdgeColor;
            break;
        case Transition::SpriteSwap:
            if (pressed) {
                image->swappedImage = pressedSpriteImage;
                if (!pressedSpriteImage) image->swappedSprite = pressedSprite;
            } else if (disabled) {
                image->swappedSprite = disabledSprite;
            }
            break;
    }
}

}  // namespace ks
