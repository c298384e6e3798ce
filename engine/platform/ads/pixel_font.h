#pragma once
// PixelFont: a 5x7 block font the ad overlays write with, drawn as plain rectangles so the
// platform layer needs no font files. Lower case is drawn as upper case; unknown characters
// leave a gap.
#include <cstdint>
#include <string_view>

#include "engine/draw/draw_list.h"

namespace ks {

struct PixelColor {
    uint8_t r, g, b, a;
};

// Returns the width in pixels of a text drawn with blocks of `block` pixels.
float pixelTextWidth(std::string_view text, float block);
// Draws a text with its top-left corner at (x, y), each font dot a `block`-pixel square.
void drawPixelText(DrawList& list, std::string_view text, float x, float y, float block, PixelColor color);
// Draws a text centred on (centerX, centerY).
void drawPixelTextCentered(DrawList& list, std::string_view text, float centerX, float centerY, float block,
                           PixelColor color);

}  // namespace ks
