#pragma once
// UiPainter: appends the UI's triangles to an overlay DrawList, merging consecutive shapes that
// share a picture and a clip rectangle into one command.
#include <optional>

#include "engine/core/math.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class UiPainter {
public:
    explicit UiPainter(DrawList& list) : list(list) {}
    // Clips what follows to a window rectangle (nullopt: no clipping).
    void setClip(const std::optional<ScreenRect>& clip) { currentClip = clip; }
    const std::optional<ScreenRect>& clip() const { return currentClip; }
    // Multiplies the alpha of what follows (canvas groups fading a subtree).
    void setAlpha(float alpha) { alphaFactor = alpha; }
    // A quad from four window-pixel corners (clockwise from top-left as seen) and their uvs.
    void quad(const ImagePtr& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color);
    // A fan of triangles around points[0] (window pixels) with matching uvs.
    void fan(const ImagePtr& texture, const Vec2* points, const Vec2* uvs, int count, const Color& color);

private:
    DrawCommand& command(const ImagePtr& texture);
    DrawList& list;
    std::optional<ScreenRect> currentClip;
    float alphaFactor = 1;
};

// A colour as the overlay's bytes.
inline void colorBytes(const Color& c, uint8_t (&out)[4]) {
    const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    out[3] = byte(c.a);
}

}  // namespace ks
