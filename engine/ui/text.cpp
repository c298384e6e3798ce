/*
 * Lays a label out only when something that shapes it has changed, then turns the placed glyphs
 * into textured quads on each draw. layoutFor compares a key of its inputs with the cached one;
 * draw takes the cached glyphs, moves them to the box, maps them to the screen and emits them
 * once, or twice when there is a shadow.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/font_atlas.h"
#include "engine/ui/ui_painter.h"

namespace ks {

KS_REGISTER_COMPONENT(Text) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("richText", &Text::richText)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("font", &Text::font)
        .field("raycastTarget", &Text::raycastTarget)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset);
}

const TextLayout& Text::layoutFor(const UiBox& box, float pixelScale, FontLibrary& fonts) {
    // Holds the inputs passed to the layout; a new one must join the key, or stale glyphs are
    // drawn. The box position is left out because glyphs are placed relative to the box corner, so
    // a label that only moves keeps its layout.
    Key key{text, fontSize, color, alignment, bold, richText, bestFit, wrap, minSize, maxSize, lineSpacing, font.name,
            box.size, pixelScale};
    if (cached.valid && cached.key == key) return cached.layout;
    TextLayoutRequest request;
    request.runs = parseRichText(text, color, bold, richText);
    request.fontAsset = font.name;
    request.fontSize = float(std::max(1, fontSize));
    request.pixelScale = pixelScale;
    request.boxSize = box.size;
    request.alignment = alignment;
    request.wrap = wrap;
    request.lineSpacing = lineSpacing;
    request.bestFit = bestFit;
    request.minSize = minSize;
    request.maxSize = maxSize;
    cached.layout = layoutText(fonts, request);
    cached.key = std::move(key);
    cached.valid = true;
    return cached.layout;
}

void Text::draw(UiPainter& painter, const UiBox& box, const Affine2& toScreen, FontLibrary& fonts) {
    if (text.empty()) return;
    const TextLayout& layout = layoutFor(box, toScreen.pixelScale(), fonts);
    const bool snap = toScreen.axisAligned();
    // A null `only` keeps each glyph's own colour; otherwise that colour replaces it, as the
    // shadow pass needs.
    const auto drawGlyphs = [&](Vec2 offset, const Color* only) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const Vec2 lo = box.min + g.box.min + offset, hi = lo + g.box.size;
            // Upper left first, then clockwise, in step with `uvs` below.
            Vec2 corners[4] = {toScreen.apply({lo.x, hi.y}), toScreen.apply({hi.x, hi.y}), toScreen.apply({hi.x, lo.y}),
                               toScreen.apply({lo.x, lo.y})};
            if (snap) {
                // Whole pixels keep small glyphs sharp; the quad keeps its size.
                const Vec2 shift = glm::round(corners[0]) - corners[0];
                for (Vec2& c : corners) c += shift;
            }
            const Vec2 uvs[4] = {{g.uv0.x, g.uv0.y}, {g.uv1.x, g.uv0.y}, {g.uv1.x, g.uv1.y}, {g.uv0.x, g.uv1.y}};
            // The shadow fades with the glyph it lies under.
            const Color drawn = only ? Color{only->r, only->g, only->b, only->a * g.color.a} : g.color;
            painter.quad(g.texture, corners, uvs, drawn);
        }
    };
    // Drawn first so that the text covers it.
    if (shadowColor.a > 0) drawGlyphs(shadowOffset, &shadowColor);
    drawGlyphs(Vec2(0), nullptr);
}

}  // namespace ks
