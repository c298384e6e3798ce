#include "engine/render/texgen/surfaces.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/texgen/noise.h"

namespace ks::texgen {

namespace {

struct Rgb {
    float r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scaled(const Rgb& c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb hex(uint32_t value) {
    return {static_cast<float>((value >> 16) & 0xff) / 255.f, static_cast<float>((value >> 8) & 0xff) / 255.f,
            static_cast<float>(value & 0xff) / 255.f};
}
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Fills a picture from a function of the pixel's (u, v) centre in 0..1 and its column and row.
using Painter = std::function<void(float u, float v, int x, int y, Rgb& colour, float& alpha)>;
Image paint(int width, int height, const Painter& painter) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb colour{1, 1, 1};
            float alpha = 1;
            painter((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height), x, y, colour, alpha);
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = toByte(colour.r);
            p[1] = toByte(colour.g);
            p[2] = toByte(colour.b);
            p[3] = toByte(alpha);
        }
    return image;
}

float band(float x, float centre, float halfWidth) {
    const float d = (x - centre) / halfWidth;
    return std::exp(-d * d);
}

// The road: u across it (0 and 1 are its edges), v along one repeat of the dashed centre line.
// The width in texels is chosen so the 0.2 m edge lines of a 12 m road come out four texels wide.
Image asphalt() {
    const int w = 256, h = 512;
    return paint(w, h, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float grain = fractalNoise(u, v * 2, 16, 4, 0.55f, 11);
        const float patches = fractalNoise(u, v, 2, 3, 0.5f, 12);
        const float stone = latticeValue(x, y, 13);
        c = mix(hex(0x4a4d52), hex(0x5c5f64), std::clamp(grain * 1.3f - 0.15f, 0.f, 1.f));
        c = scaled(c, 0.94f + 0.12f * patches);
        if (stone > 0.965f) c = scaled(c, 1.18f);
        else if (stone < 0.03f) c = scaled(c, 0.82f);
        // Tyres polish two darker lanes.
        c = scaled(c, 1.f - 0.06f * (band(u, 0.3f, 0.07f) + band(u, 0.7f, 0.07f)));
        // Crumbling dark margin at the very edges.
        if (u < 0.012f || u > 0.988f) c = scaled(c, 0.78f);
        const float wear = 0.86f + 0.1f * fractalNoise(u, v, 32, 2, 0.5f, 14);
        const bool edgeLine = (x >= 7 && x < 11) || (x >= w - 11 && x < w - 7);
        const bool centreLine = x >= w / 2 - 2 && x < w / 2 + 2 && y < h / 2;
        if (edgeLine || centreLine) c = scaled(hex(0xf2f2ee), wear);
    });
}

// A dirt track: packed earth with two rutted wheel lines and loose stones.
Image dirtRoad() {
    return paint(256, 512, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float grain = fractalNoise(u, v * 2, 12, 5, 0.55f, 21);
        c = mix(hex(0x7a5c3e), hex(0x9c7d57), grain);
        c = scaled(c, 1.f - 0.12f * (band(u, 0.32f, 0.06f) + band(u, 0.68f, 0.06f)));
        const float stone = latticeValue(x / 2, y / 2, 22);
        if (stone > 0.97f) c = mix(c, hex(0xb8a58a), 0.6f);
        if (u < 0.03f || u > 0.97f) c = mix(c, hex(0x5f9e3a), 0.35f);
    });
}

// Kerb blocks: v along (red, then white), u across; the inner edge is a shade darker.
Image kerb() {
    return paint(64, 256, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float grain = fractalNoise(u, v, 4, 3, 0.5f, 31);
        c = v < 0.5f ? hex(0xd83a34) : hex(0xececec);
        c = scaled(c, 0.9f + 0.1f * grain);
        if (u < 0.08f) c = scaled(c, 0.75f);
        if (latticeValue(x, y, 32) > 0.98f) c = scaled(c, 0.85f);
    });
}

// Grass: two greens in broad patches, darker clumps and single blades, so that the tiling
// disappears once the ground blends in a second scale of itself.
Image grass() {
    return paint(256, 256, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float patches = fractalNoise(u, v, 3, 4, 0.55f, 41);
        const float clumps = fractalNoise(u, v, 24, 2, 0.5f, 42);
        const float blade = latticeValue(x, y, 43);
        c = mix(hex(0x5f9e3a), hex(0x7cb342), std::clamp(patches * 1.6f - 0.3f, 0.f, 1.f));
        c = scaled(c, 0.86f + 0.2f * clumps);
        if (blade > 0.9f) c = scaled(c, 1.12f);
        else if (blade < 0.12f) c = scaled(c, 0.88f);
        // A few dry, yellowish spots.
        const float dry = fractalNoise(u, v, 5, 2, 0.5f, 44);
        if (dry > 0.68f) c = mix(c, hex(0xa5a553), (dry - 0.68f) * 2.f);
    });
}

Image dirt() {
    return paint(256, 256, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float grain = fractalNoise(u, v, 6, 5, 0.55f, 51);
        c = mix(hex(0x7a5e3e), hex(0x9a7b55), grain);
        const float stone = latticeValue(x / 2, y / 2, 52);
        if (stone > 0.975f) c = mix(c, hex(0xb5a48c), 0.7f);
        else if (stone < 0.02f) c = scaled(c, 0.75f);
        const float crack = std::abs(fractalNoise(u, v, 8, 2, 0.5f, 53) - 0.5f);
        if (crack < 0.015f) c = scaled(c, 0.8f);
    });
}

// Sand with wind ripples that wander.
Image sand() {
    return paint(256, 256, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float warp = fractalNoise(u, v, 4, 3, 0.5f, 61);
        const float ripple = 0.5f + 0.5f * std::sin((v * 24.f + warp * 3.f) * 6.2831853f);
        c = mix(hex(0xc2a173), hex(0xdcc193), 0.55f * ripple + 0.45f * fractalNoise(u, v, 16, 3, 0.5f, 62));
        if (latticeValue(x, y, 63) > 0.97f) c = scaled(c, 0.9f);
    });
}

// Mud: dark wet earth with shining puddles.
Image mud() {
    return paint(256, 256, [](float u, float v, int x, int y, Rgb& c, float&) {
        const float grain = fractalNoise(u, v, 6, 5, 0.55f, 71);
        c = mix(hex(0x4e352b), hex(0x6d4c41), grain);
        const float wet = fractalNoise(u, v, 3, 3, 0.5f, 72);
        if (wet > 0.6f) c = mix(c, hex(0x3b2a24), std::min(1.f, (wet - 0.6f) * 5.f));
        if (wet > 0.7f && latticeValue(x, y, 73) > 0.93f) c = mix(c, hex(0x9a8a80), 0.5f);
    });
}

// Cloud density for the sky, in the red channel (the others copy it).
Image clouds() {
    return paint(256, 256, [](float u, float v, int, int, Rgb& c, float&) {
        const float n = fractalNoise(u, v, 4, 6, 0.52f, 81);
        const float d = std::clamp((n - 0.3f) * 1.8f, 0.f, 1.f);
        c = {d, d, d};
    });
}

// Soft round sprites for effects: white so the particle colour tints them; the alpha does the shape.
float radius(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.f; }

Image puff(uint32_t seed, float lumpiness) {
    return paint(64, 64, [seed, lumpiness](float u, float v, int, int, Rgb& c, float& a) {
        const float r = radius(u, v);
        const float lumps = fractalNoise(u, v, 3, 4, 0.55f, seed);
        const float shade = 0.78f + 0.22f * (1.f - v) * lumps;
        c = {shade, shade, shade};
        const float edge = std::clamp(1.f - r, 0.f, 1.f);
        a = std::clamp(edge * edge * (3 - 2 * edge) * (1.f - lumpiness + 2 * lumpiness * lumps), 0.f, 1.f);
    });
}

Image spark() {
    return paint(32, 32, [](float u, float v, int, int, Rgb& c, float& a) {
        const float r = radius(u, v);
        a = std::clamp(std::exp(-r * r * 9.f) * 1.3f, 0.f, 1.f);
        const float core = std::exp(-r * r * 30.f);
        c = mix(hex(0xffb347), hex(0xfffbe8), core);
    });
}

Image flame() {
    return paint(64, 64, [](float u, float v, int, int, Rgb& c, float& a) {
        const float r = radius(u, v);
        const float flicker = fractalNoise(u, v, 4, 3, 0.5f, 91);
        const float heat = std::clamp(1.f - r * (0.8f + 0.4f * flicker), 0.f, 1.f);
        c = mix(mix(hex(0xff5a1f), hex(0xffb02e), std::min(1.f, heat * 2.f)), hex(0xfff6d8), std::max(0.f, heat * 2.f - 1.f));
        a = std::clamp(heat * 1.6f, 0.f, 1.f);
    });
}

// A rain streak: a thin line down the middle, brightest in its lower half, so a falling sprite
// reads as a drop drawn out by its speed.
Image rain() {
    return paint(16, 64, [](float u, float v, int, int, Rgb& c, float& a) {
        const float across = band(u, 0.5f, 0.09f);
        const float along = std::clamp(std::sin(v * 3.14159265f), 0.f, 1.f) * (0.55f + 0.45f * v);
        c = {0.86f, 0.9f, 0.96f};
        a = std::clamp(across * along * 1.2f, 0.f, 1.f);
    });
}

// Mud thrown onto the screen: wet brown blots heavy at the lower corners and edges, with drips
// and a clear middle so the road ahead stays visible. It stretches over the whole screen.
Image mudSplash() {
    return paint(512, 288, [](float u, float v, int, int, Rgb& c, float& a) {
        const float blots = fractalNoise(u, v, 6, 5, 0.55f, 141);
        const float specks = fractalNoise(u, v, 24, 3, 0.5f, 142);
        const float du = u - 0.5f, dv = (v - 0.42f) * 1.3f;
        // 0 in the middle of the screen, rising towards the edges and most at the bottom.
        const float rim = std::clamp(std::sqrt(du * du + dv * dv) * 1.55f - 0.35f + 0.35f * std::max(0.f, v - 0.6f), 0.f, 1.f);
        const float drip = band(std::fmod(u * 9.f + 0.37f * blots, 1.f), 0.5f, 0.06f) * std::clamp((0.55f - v) * 3.f, 0.f, 1.f);
        const float cover = rim * (0.55f + 0.9f * blots) + 0.6f * drip * blots + 0.5f * std::max(0.f, specks - 0.68f) * 4.f;
        a = std::clamp((cover - 0.55f) * 3.f, 0.f, 0.94f);
        const Rgb wet = mix(hex(0x3b2a1e), hex(0x5d4037), blots);
        c = mix(wet, hex(0x8d6e4a), std::clamp((specks - 0.5f) * 1.5f, 0.f, 0.6f));
    });
}

// Road-sign warnings for the HUD: an amber diamond with a black rim and a black mark.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

using Mark = float (*)(float x, float y);  // distance to the sign's mark, in the sign's -0.5..0.5 frame
Image warningSign(Mark mark) {
    return paint(128, 128, [mark](float u, float v, int, int, Rgb& c, float& a) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float diamond = std::abs(x) + std::abs(y);
        a = std::clamp((0.48f - diamond) * 128.f, 0.f, 1.f);
        const bool ink = diamond > 0.41f || mark(x, y) < 0.045f;
        c = ink ? hex(0x1a1a1a) : hex(0xffb300);
    });
}

float leftChevron(float x, float y) {
    return std::min(segmentDistance(x, y, 0.1f, -0.16f, -0.08f, 0.f), segmentDistance(x, y, -0.08f, 0.f, 0.1f, 0.16f));
}
float rightChevron(float x, float y) { return leftChevron(-x, y); }
float bumps(float x, float y) {
    // Two humps of road, as a line of short segments.
    const auto road = [](float px) { return 0.07f - 0.12f * std::abs(std::sin(px * 3.14159265f / 0.2f)); };
    float nearest = 1.f;
    constexpr int kSegments = 32;
    for (int k = 0; k < kSegments; ++k) {
        const float x0 = -0.2f + 0.4f * static_cast<float>(k) / kSegments, x1 = x0 + 0.4f / kSegments;
        nearest = std::min(nearest, segmentDistance(x, y, x0, road(x0), x1, road(x1)));
    }
    return nearest;
}

struct Entry {
    const char* name;
    Image (*make)();
};

const Entry kEntries[] = {
    {"asphalt", asphalt},
    {"dirt_road", dirtRoad},
    {"kerb", kerb},
    {"grass", grass},
    {"dirt", dirt},
    {"sand", sand},
    {"mud", mud},
    {"clouds", clouds},
    {"smoke", [] { return puff(101, 0.35f); }},
    {"dust", [] { return puff(102, 0.55f); }},
    {"spark", spark},
    {"flame", flame},
    {"rain", rain},
    {"mud_splash", mudSplash},
    {"sign_left", [] { return warningSign(leftChevron); }},
    {"sign_right", [] { return warningSign(rightChevron); }},
    {"sign_bumps", [] { return warningSign(bumps); }},
};

}  // namespace

const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& entry : kEntries) out.emplace_back(entry.name);
        return out;
    }();
    return names;
}

Image makeTexture(std::string_view name) {
    for (const Entry& entry : kEntries)
        if (name == entry.name) return entry.make();
    return Image{};
}

}  // namespace ks::texgen
