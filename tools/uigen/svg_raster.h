#pragma once
// Rasterises the interface's SVG sources into straight-alpha RGBA pictures at the size the
// source itself declares (its width and height attributes), so a source fixes its own pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace ks::uigen {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, not premultiplied
};

// The picture of an SVG document; empty (width 0) with the reason in `error` when the text is
// not a drawable SVG or declares no size (or one larger than 4096 pixels on a side).
Raster rasteriseSvg(const std::string& svgText, std::string& error);

}  // namespace ks::uigen
