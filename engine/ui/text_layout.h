#pragma once
// Text layout: places the glyphs of rich-text runs inside a box, wrapping at spaces, aligned,
// optionally shrinking the font until the text fits (best fit).
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class FontLibrary;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextLayoutRequest {
    std::vector<TextRun> runs;
    std::string fontAsset;
    float fontSize = 14;       // canvas units
    float pixelScale = 1;      // pixels per canvas unit
    Vec2 boxSize{100, 30};     // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
};

struct PlacedGlyph {
    UiBox box;  // canvas units relative to the text box's lower-left corner, y up
    Vec2 uv0, uv1;
    Color color;
    ImagePtr texture;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size{0, 0};     // extent of the laid-out text, canvas units
    float fontSize = 0;  // the size used (differs from the request under best fit)
    int lineCount = 0;
};

// Lays the text out; an empty layout when no font can be read.
TextLayout layoutText(FontLibrary& fonts, const TextLayoutRequest& request);

}  // namespace ks
