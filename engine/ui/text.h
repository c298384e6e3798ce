#pragma once
// Text: a label drawn with a DejaVu face (or a content font) inside its UiRect. Sizes are in
// canvas units. With `richText`, <color=#ff0000>..</color> and <b>..</b> change colour and
// weight inside the text. With `bestFit`, the size shrinks (between minSize and maxSize) until
// the text fits its rectangle. A shadow colour with some alpha draws the glyphs once more under
// the text, offset by `shadowOffset` canvas units, so light text stays readable on a bright road.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/text_layout.h"

namespace ks {

class UiPainter;
class FontLibrary;

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    // False: lines run past the rectangle's sides instead of wrapping.
    bool wrap = true;
    float lineSpacing = 1;
    AssetRef font;
    // Texts let the pointer through unless asked otherwise (or they are a button's only face).
    bool raycastTarget = false;
    Color shadowColor{0, 0, 0, 0};  // none while its alpha is 0
    Vec2 shadowOffset{2, -3};       // canvas units, y up: right and down

    // --- content
    // Replaces the text.
    void setText(std::string value) { text = std::move(value); }
    // The text.
    const std::string& getText() const { return text; }

    // --- results of the last draw
    // The font size the last layout used (best fit may shrink it).
    float renderedFontSize() const { return cached.layout.fontSize; }
    // The extent of the laid-out text in canvas units.
    Vec2 renderedSize() const { return cached.layout.size; }
    // Number of lines of the last layout.
    int renderedLineCount() const { return cached.layout.lineCount; }

    // Lays out (reusing the last layout when nothing changed) and appends its glyphs.
    void draw(UiPainter& painter, const UiBox& box, const Affine2& toScreen, FontLibrary& fonts);
    // Lays out for a box and scale without drawing; returns the layout.
    const TextLayout& layoutFor(const UiBox& box, float pixelScale, FontLibrary& fonts);

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        Color color;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool bold = false, richText = false, bestFit = false, wrap = false;
        int minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        std::string font;
        Vec2 boxSize{-1, -1};
        float pixelScale = 0;
        bool operator==(const Key&) const = default;
    };
    struct Cache {
        Key key;
        TextLayout layout;
        bool valid = false;
    };
    Cache cached;
};

}  // namespace ks

KS_ENUM(ks::TextAlignment, {ks::TextAlignment::UpperLeft, "UpperLeft"}, {ks::TextAlignment::UpperCenter, "UpperCenter"},
        {ks::TextAlignment::UpperRight, "UpperRight"}, {ks::TextAlignment::MiddleLeft, "MiddleLeft"},
        {ks::TextAlignment::MiddleCenter, "MiddleCenter"}, {ks::TextAlignment::MiddleRight, "MiddleRight"},
        {ks::TextAlignment::LowerLeft, "LowerLeft"}, {ks::TextAlignment::LowerCenter, "LowerCenter"},
        {ks::TextAlignment::LowerRight, "LowerRight"});
