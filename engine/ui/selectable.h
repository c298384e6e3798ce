#pragma once
// Selectable: the shared part of buttons, toggles, sliders and drop-downs: whether it takes
// presses (`interactable`), and how its target image looks while normal, pressed or disabled
// (a colour tint with a light frame, or a swapped picture).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/ui_image.h"

namespace ks {

enum class Transition { None, ColorTint, SpriteSwap };

class Selectable : public Component, public PointerTarget {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The tints are strong enough to see on the flat HUD colours from across the room; the
    // light frame shows the state on pale and dark faces alike, where a tint alone is lost.
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.84f, 0.84f, 0.84f, 1};
    Color pressedColor{0.62f, 0.62f, 0.62f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color highlightedEdgeColor{1, 1, 1, 0.85f};
    Color pressedEdgeColor{1, 0.86f, 0.45f, 1};
    // Width of the frame in canvas units; 0 draws none.
    float edgeWidth = 5;
    // How far (canvas units) a sliced face sinks while pressed: its top comes down toward its
    // base, as a raised button does under a thumb; 0 keeps it still.
    float pressedDepth = 0;
    // Shown while pressed (SpriteSwap); `pressedSpriteImage`, when set from code, wins.
    AssetRef pressedSprite;
    ImagePtr pressedSpriteImage;
    AssetRef disabledSprite;
    // The image that shows the state; the image on the same object when unset.
    Ref<UiImage> targetGraphic;

    void onDisable() override;

    // --- state
    // Makes it take presses or not.
    void setInteractable(bool value) { interactable = value; }
    // True when it takes presses now (interactable, enabled, active, and no canvas group above
    // turns presses off).
    bool isInteractable() const;
    // True while a pointer holds it down.
    bool isPressed() const { return pressCount > 0; }
    // True while a pointer is over it.
    bool isHovered() const { return hoverCount > 0; }
    // Sets the picture shown while pressed (from code).
    void setPressedSprite(ImagePtr image) { pressedSpriteImage = std::move(image); }

    // --- PointerTarget
    bool acceptsPointer() const override { return isInteractable(); }
    void pointerEnter(const PointerEvent& event) override;
    void pointerExit(const PointerEvent& event) override;
    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event) override;

    // Puts the current state on the target image (the UI service calls it before drawing).
    virtual void applyLook();
    // The image that shows the state, or nullptr.
    UiImage* graphic() const;

    // Registers the shared fields on a derived type.
    template <class T>
    static void describe(TypeBuilder<T>& type) {
        // Explicit value types: the members belong to this base, not to T.
        type.template field<bool>("interactable", &T::interactable)
            .template field<Transition>("transition", &T::transition)
            .template field<Color>("normalColor", &T::normalColor)
            .template field<Color>("highlightedColor", &T::highlightedColor)
            .template field<Color>("pressedColor", &T::pressedColor)
            .template field<Color>("disabledColor", &T::disabledColor)
            .template field<Color>("highlightedEdgeColor", &T::highlightedEdgeColor)
            .template field<Color>("pressedEdgeColor", &T::pressedEdgeColor)
            .template field<float>("edgeWidth", &T::edgeWidth)
            .template field<float>("pressedDepth", &T::pressedDepth)
            .template field<AssetRef>("pressedSprite", &T::pressedSprite)
            .template field<AssetRef>("disabledSprite", &T::disabledSprite)
            .template field<Ref<UiImage>>("targetGraphic", &T::targetGraphic)
            .op("setInteractable", &T::setInteractable);
    }

protected:
    int pressCount = 0;
    int hoverCount = 0;
};

}  // namespace ks

KS_ENUM(ks::Transition, {ks::Transition::None, "None"}, {ks::Transition::ColorTint, "ColorTint"},
        {ks::Transition::SpriteSwap, "SpriteSwap"});
