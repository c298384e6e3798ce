#pragma once
// UiImage: a picture or a plain colour filling its UiRect, optionally cut by a fill amount
// (horizontal, vertical or radial) for gauges and progress bars, or sliced into nine so a
// rounded face keeps its corners at any size. Turns with the object's z
// rotation (UiRect). Buttons tint it and may swap its picture while pressed.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class UiPainter;
class ImageCache;

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class UiImage : public Component {
public:
    // The picture as a content asset; `spriteImage`, when set from code, wins over it.
    AssetRef sprite;
    ImagePtr spriteImage;
    Color color{1, 1, 1, 1};
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Sliced: how far in from its left, bottom, right and top sides the picture is cut (picture
    // pixels), and how many picture pixels one canvas unit shows, so a picture drawn at twice
    // the size it is laid out for stays sharp on large screens. A sliced image without a
    // picture, or with no insets, draws like a simple one.
    Vec4 sliceBorder{0, 0, 0, 0};
    float slicePixelsPerUnit = 1;
    // False: the pointer passes through it.
    bool raycastTarget = true;

    // --- picture
    // Shows a content asset picture (clears a picture set from code).
    void setSprite(const AssetRef& asset) {
        sprite = asset;
        spriteImage.reset();
    }
    // Shows a picture made in code.
    void setSprite(ImagePtr image) { spriteImage = std::move(image); }
    // Sets the fill amount, clamped to 0..1.
    void setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
    // The fill amount.
    float fillAmountValue() const { return fillAmount; }

    // --- state set by a Button each frame (not content)
    Color tint{1, 1, 1, 1};
    ImagePtr swappedImage;       // shown instead while set
    AssetRef swappedSprite;      // the same, as an asset
    // A frame drawn just inside the box over the picture (hover and press); none while its
    // alpha or width is 0. The width is in canvas units, like the box.
    Color edgeColor{0, 0, 0, 0};
    float edgeWidth = 0;
    // A sliced face drawn this far (canvas units) lower at its top while pressed.
    float pressDepth = 0;

    // Appends its triangles, given its box and map to the screen.
    void draw(UiPainter& painter, const UiBox& box, const Affine2& toScreen, ImageCache& images) const;
    // The picture it would draw now (nullptr for a plain colour).
    ImagePtr currentPicture(ImageCache& images) const;

private:
    void drawSliced(UiPainter& painter, const ImagePtr& picture, const UiBox& rect, const Affine2& toScreen,
                    const Color& drawn, const Color& edge) const;
    void drawFill(UiPainter& painter, const ImagePtr& picture, const UiBox& rect, const Affine2& toScreen,
                  const Color& drawn) const;
};

}  // namespace ks

KS_ENUM(ks::ImageType, {ks::ImageType::Simple, "Simple"}, {ks::ImageType::Filled, "Filled"},
        {ks::ImageType::Sliced, "Sliced"});
KS_ENUM(ks::FillMethod, {ks::FillMethod::Horizontal, "Horizontal"}, {ks::FillMethod::Vertical, "Vertical"},
        {ks::FillMethod::Radial360, "Radial360"});
