/*
 * Turns an image component into painter shapes, worked out in the widget's own units (y up) and
 * mapped to window pixels last. UiImage::draw settles the picture and colour, then takes one of
 * two paths: drawSliced, which builds the frame into the nine-part face, or drawFill, which may
 * cut the box before drawBox or drawRadial, with drawEdge adding the frame afterwards. The drawing
 * methods are const, so the result depends on the fields as they stand at the call, including the
 * state a Button sets.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/image_cache.h"
#include "engine/ui/nine_slice.h"
#include "engine/ui/ui_painter.h"

namespace ks {

// The fill amount is registered through its setter, so a value written that way is clamped to
// 0..1. The per-frame Button state and the picture set from code are not registered.
KS_REGISTER_COMPONENT(UiImage) {
    type.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("imageType", &UiImage::imageType)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .property("fillAmount", &UiImage::fillAmountValue, &UiImage::setFillAmount)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("sliceBorder", &UiImage::sliceBorder)
        .field("slicePixelsPerUnit", &UiImage::slicePixelsPerUnit)
        .field("raycastTarget", &UiImage::raycastTarget);
}

ImagePtr UiImage::currentPicture(ImageCache& images) const {
    if (swappedImage) return swappedImage;
    // A swapped asset that yields no picture falls through to the image's own picture, so the
    // widget does not turn into a plain box.
    if (!swappedSprite.empty())
        if (ImagePtr swapped = images.get(swappedSprite.name)) return swapped;
    if (spriteImage) return spriteImage;
    return images.get(sprite.name);
}

namespace {
Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Texture coordinate of a point of the box (rows run top to bottom, the box's y runs up).
Vec2 uvOf(const UiBox& box, Vec2 p) {
    // A box without width or height gets coordinate 0 instead of a division by zero; drawEdge can
    // produce such strips.
    const float u = box.size.x != 0 ? (p.x - box.min.x) / box.size.x : 0;
    // For a box from y 10 to 50, a point at y 40 gives 1 - 30/40 = 0.25, a quarter down from the
    // picture's top row.
    const float v = box.size.y != 0 ? 1 - (p.y - box.min.y) / box.size.y : 0;
    return {u, v};
}

// The shape comes from box and the texture coordinates from uvBox, so a partly filled image shows
// a cut piece of the picture and not a squeezed whole.
void drawBox(UiPainter& painter, const ImagePtr& picture, const UiBox& box, const UiBox& uvBox, const Affine2& map,
             const Color& color) {
    const Vec2 lo = box.min, hi = box.max();
    // Top-left, top-right, bottom-right, bottom-left with y up, the order UiPainter::quad expects.
    const Vec2 local[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    Vec2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = map.apply(local[i]);
        uvs[i] = uvOf(uvBox, local[i]);
    }
    painter.quad(picture, corners, uvs, color);
}

// The nine cells of a slice grid; cells without area are left out.
void drawGrid(UiPainter& painter, const ImagePtr& picture, const SliceGrid& grid, const Affine2& map, const Color& color) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const float x0 = grid.x[column], x1 = grid.x[column + 1], y0 = grid.y[row], y1 = grid.y[row + 1];
            // A side with no inset gives a row or column of zero size, which would only add empty
            // triangles.
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            const float u0 = grid.u[column], u1 = grid.u[column + 1], v0 = grid.v[row], v1 = grid.v[row + 1];
            const Vec2 corners[4] = {map.apply({x0, y1}), map.apply({x1, y1}), map.apply({x1, y0}), map.apply({x0, y0})};
            const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            painter.quad(picture, corners, uvs, color);
        }
}

// The point where a ray from the centre at `angle` (radians, counter-clockwise) leaves the box.
Vec2 edgePoint(const UiBox& box, float angle) {
    const Vec2 half = box.size * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer one is
    // where it leaves. In a 200 by 100 box at 45 degrees these are about 141 and 71, so the point
    // is the centre plus (50, 50). A ray parallel to a side gets a huge distance and leaves that
    // side out.
    const float tx = std::abs(c) > 1e-6f ? half.x / std::abs(c) : 1e30f;
    const float ty = std::abs(s) > 1e-6f ? half.y / std::abs(s) : 1e30f;
    const float t = std::min(tx, ty);
    return box.center() + Vec2(c, s) * t;
}

// Builds a fan from the centre to points on the box's edge. The corners inside the sweep must be
// among those points, or a triangle would cut straight across them. drawFill calls this only with
// an amount above 0 and below 1.
void drawRadial(UiPainter& painter, const ImagePtr& picture, const UiBox& box, const Affine2& map, const Color& color,
                int origin, bool clockwise, float amount) {
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = 2 * kPi * amount;
    const float direction = clockwise ? -1.0f : 1.0f;
    const Vec2 half = box.size * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    // Offsets along the sweep where the edge turns a corner.
    std::vector<float> stops{0};
    for (float corner : cornerAngles) {
        // Measures each corner as a turn from the start in the fill direction. In a square filled
        // clockwise from the top by 0.25, the sweep is 90 degrees and the top-right corner lies at
        // 45, so it is kept; the other corners lie at 135 or more and are dropped.
        float offset = direction * (corner - start);
        offset = std::fmod(offset, 2 * kPi);
        // fmod keeps the sign of its input, so a negative turn is moved into 0..2 pi.
        if (offset < 0) offset += 2 * kPi;
        // The small margin keeps a corner that coincides with either end from adding a sliver
        // triangle.
        if (offset > 1e-5f && offset < sweep - 1e-5f) stops.push_back(offset);
    }
    stops.push_back(sweep);
    std::sort(stops.begin(), stops.end());
    std::vector<Vec2> points{map.apply(box.center())};
    std::vector<Vec2> uvs{uvOf(box, box.center())};
    for (float offset : stops) {
        const Vec2 p = edgePoint(box, start + direction * offset);
        points.push_back(map.apply(p));
        uvs.push_back(uvOf(box, p));
    }
    painter.fan(picture, points.data(), uvs.data(), static_cast<int>(points.size()), color);
}

// Four strips along the inside of the box.
void drawEdge(UiPainter& painter, const UiBox& box, const Affine2& map, const Color& color, float width) {
    // Limited to half of the shorter side, so opposite strips meet at most and never overlap.
    const float w = std::min({width, box.size.x * 0.5f, box.size.y * 0.5f});
    if (w <= 0) return;
    const Vec2 lo = box.min, hi = box.max();
    // The side strips stop short of the top and bottom ones, so no corner is painted twice, which
    // would show with a translucent colour. A 100 by 40 box with width 2 gets side strips 36 high.
    const UiBox strips[4] = {{{lo.x, hi.y - w}, {box.size.x, w}},
                             {{lo.x, lo.y}, {box.size.x, w}},
                             {{lo.x, lo.y + w}, {w, box.size.y - 2 * w}},
                             {{hi.x - w, lo.y + w}, {w, box.size.y - 2 * w}}};
    for (const UiBox& strip : strips) drawBox(painter, nullptr, strip, strip, map, color);
}
}  // namespace

void UiImage::draw(UiPainter& painter, const UiBox& rect, const Affine2& toScreen, ImageCache& images) const {
    const ImagePtr picture = currentPicture(images);
    const Color drawn = multiply(color, tint);
    // An invisible face also drops its frame.
    if (drawn.a <= 0) return;
    // The frame fades with the image's own alpha but not with the tint's.
    const Color edge{edgeColor.r, edgeColor.g, edgeColor.b, edgeWidth > 0 ? edgeColor.a * color.a : 0};
    const bool sliced = imageType == ImageType::Sliced && picture &&
                        sliceBorder.x + sliceBorder.y + sliceBorder.z + sliceBorder.w > 0;
    if (sliced) {
        UiBox face = rect;
        // Only the height shrinks, so the bottom edge stays put and the top sinks: a 60 high face
        // pressed by 4 becomes 56, and it never loses more than half.
        face.size.y = std::max(0.0f, face.size.y - std::clamp(pressDepth, 0.0f, rect.size.y * 0.5f));
        drawSliced(painter, picture, face, toScreen, drawn, edge);
        return;
    }
    drawFill(painter, picture, rect, toScreen, drawn);
    if (edge.a > 0) drawEdge(painter, rect, toScreen, edge, edgeWidth);
}

void UiImage::drawSliced(UiPainter& painter, const ImagePtr& picture, const UiBox& rect, const Affine2& toScreen,
                         const Color& drawn, const Color& edge) const {
    const Vec2 pictureSize{float(picture->width), float(picture->height)};
    const float pixelsPerUnit = slicePixelsPerUnit > 0 ? slicePixelsPerUnit : 1;
    // Insets go from picture pixels to canvas units: 24 pixels at 2 pixels per unit make a 12 unit
    // corner.
    const Vec4 corners = sliceBorder / pixelsPerUnit;
    if (edge.a <= 0) {
        drawGrid(painter, picture, sliceGridUnits(rect, sliceBorder, pictureSize, corners), toScreen, drawn);
        return;
    }
    // The frame follows the face's own outline: the whole face in the frame's colour, then the
    // face again inside it with corners smaller by the frame's width, so the ring keeps one width
    // around the bends.
    const float w = std::min({edgeWidth, rect.size.x * 0.5f, rect.size.y * 0.5f});
    drawGrid(painter, picture, sliceGridUnits(rect, sliceBorder, pictureSize, corners), toScreen, edge);
    const UiBox inner{rect.min + Vec2(w), rect.size - Vec2(2 * w)};
    // A corner keeps at least a quarter of its size: 12 with a frame of 3 becomes 9, but with a
    // frame of 10 it becomes 3 rather than 2.
    const Vec4 innerCorners = glm::max(corners - Vec4(w), corners * 0.25f);
    drawGrid(painter, picture, sliceGridUnits(inner, sliceBorder, pictureSize, innerCorners), toScreen, drawn);
}

void UiImage::drawFill(UiPainter& painter, const ImagePtr& picture, const UiBox& rect, const Affine2& toScreen,
                       const Color& drawn) const {
    UiBox box = rect;
    if (preserveAspect && picture && picture->width > 0 && picture->height > 0 && box.size.x > 0 && box.size.y > 0) {
        const float aspect = float(picture->width) / float(picture->height);
        Vec2 fitted = box.size;
        // Shrinks the side that is too long and centres the rest: a square picture in a 200 by 100
        // box is drawn 100 by 100, starting 50 units in.
        if (box.size.x / box.size.y > aspect) fitted.x = box.size.y * aspect;
        else fitted.y = box.size.x / aspect;
        box.min += (box.size - fitted) * 0.5f;
        box.size = fitted;
    }
    if (imageType == ImageType::Simple || fillAmount >= 1) {
        drawBox(painter, picture, box, box, toScreen, drawn);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    UiBox part = box;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // At 0.25 of a 200 wide box the part is 50 wide; with origin 1 it starts at 150 and
            // shows the last quarter of the picture.
            part.size.x = box.size.x * amount;
            if (fillOrigin == 1) part.min.x = box.max().x - part.size.x;
            drawBox(painter, picture, part, box, toScreen, drawn);
            break;
        case FillMethod::Vertical:
            part.size.y = box.size.y * amount;
            if (fillOrigin == 1) part.min.y = box.max().y - part.size.y;
            drawBox(painter, picture, part, box, toScreen, drawn);
            break;
        case FillMethod::Radial360:
            drawRadial(painter, picture, box, toScreen, drawn, fillOrigin, fillClockwise, amount);
            break;
    }
}

}  // namespace ks
