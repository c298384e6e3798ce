#pragma once
// Plane geometry of the UI: rectangles and 2D affine maps from a widget's own space (canvas
// units, y up) to window pixels (origin top-left, y down).
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ks {

// An axis-aligned rectangle by its lower corner and size.
struct UiBox {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
    // The upper-right corner.
    Vec2 max() const { return min + size; }
    // The middle point.
    Vec2 center() const { return min + size * 0.5f; }
    // True when the point lies inside or on the edge.
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const UiBox&) const = default;
};

// A rectangle in window pixels (origin top-left, y down).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    // True when the point lies inside or on the edge.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The overlap of two rectangles (empty rectangles have zero size).
    ScreenRect intersect(const ScreenRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const ScreenRect&) const = default;
};

// p' = (a p.x + b p.y + c, d p.x + e p.y + f)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;

    // The image of a point.
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    // This map after `inner` (inner first).
    Affine2 operator*(const Affine2& inner) const {
        return {a * inner.a + b * inner.d, a * inner.b + b * inner.e, a * inner.c + b * inner.f + c,
                d * inner.a + e * inner.d, d * inner.b + e * inner.e, d * inner.c + e * inner.f + f};
    }
    // The inverse map (identity when the map collapses the plane).
    Affine2 inverse() const {
        const float det = a * e - b * d;
        if (std::abs(det) < 1e-12f) return {};
        const float ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
        return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
    }
    // How many pixels one unit of this space covers on average.
    float pixelScale() const { return std::sqrt(std::abs(a * e - b * d)); }
    // True when the map neither rotates nor shears.
    bool axisAligned() const { return std::abs(b) < 1e-6f && std::abs(d) < 1e-6f; }

    // A shift by t.
    static Affine2 translation(Vec2 t) { return {1, 0, t.x, 0, 1, t.y}; }
    // A scale about the origin.
    static Affine2 scale(Vec2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
    // Counter-clockwise (on screen) by the angle.
    static Affine2 rotation(float degrees) {
        const float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, 0, sn, cs, 0};
    }
};

// The window-pixel bounding rectangle of a box mapped by an affine map.
inline ScreenRect boundsOf(const UiBox& box, const Affine2& map) {
    const Vec2 corners[4] = {map.apply(box.min), map.apply({box.max().x, box.min.y}), map.apply(box.max()),
                             map.apply({box.min.x, box.max().y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace ks
