#pragma once
// 2D overlay drawing shared by the UI, the ad overlays and the renderer: lists of textured,
// coloured triangles in window pixels (origin top-left, y down), drawn after every camera.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace ks {

// A CPU-side RGBA8 picture; the renderer uploads it again whenever `version` changes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
    uint64_t version = 1;
    bool smooth = true;  // linear filtering (false: nearest, for pixel-exact glyphs)
};
using ImagePtr = std::shared_ptr<Image>;

struct DrawVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

struct DrawCommand {
    ImagePtr texture;  // nullptr = plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Adds a quad from four corners (top-left, top-right, bottom-right, bottom-left) with their
    // texture coordinates; consecutive quads on one texture share one command.
    void addQuad(const ImagePtr& texture, const float (&xy)[8], const float (&uv)[8], uint8_t r, uint8_t g,
                 uint8_t b, uint8_t a) {
        if (commands.empty() || commands.back().texture != texture || commands.back().clipped) {
            DrawCommand command;
            command.texture = texture;
            command.firstIndex = static_cast<uint32_t>(indices.size());
            commands.push_back(command);
        }
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({xy[2 * i], xy[2 * i + 1], uv[2 * i], uv[2 * i + 1], r, g, b, a});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
        commands.back().indexCount += 6;
    }

    // Adds an axis-aligned rectangle.
    void addRect(const ImagePtr& texture, float x, float y, float width, float height, float u0, float v0, float u1,
                 float v1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const float xy[8] = {x, y, x + width, y, x + width, y + height, x, y + height};
        const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
        addQuad(texture, xy, uv, r, g, b, a);
    }
};

// The overlay lists of this frame, by layer (lower layers first). Whoever draws 2D (the UI, the
// ad overlays) fills its list in its render() hook, which runs before the renderer's.
class OverlayQueue : public EngineService {
public:
    explicit OverlayQueue(Engine&) {}
    int order() const override { return -1000; }
    // The list of a layer, created on first use; its owner clears it before refilling.
    DrawList& layer(int index) {
        for (auto& [i, list] : layers)
            if (i == index) return *list;
        layers.emplace_back(index, std::make_unique<DrawList>());
        std::sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return layer(index);
    }
    // Every layer in drawing order.
    const std::vector<std::pair<int, std::unique_ptr<DrawList>>>& all() const { return layers; }

    // The size of the drawable area in pixels (the window, the screenshot, or 1280x720 headless).
    int screenWidth = 1280;
    int screenHeight = 720;

private:
    std::vector<std::pair<int, std::unique_ptr<DrawList>>> layers;
};

}  // namespace ks
