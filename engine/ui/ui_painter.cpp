/*
 * Writes quads and fans into the draw list as vertices, indices and commands. Both shapes first
 * ask command for a matching command, then append their data and raise its index count, so each
 * command covers one unbroken run of indices.
 */
#include "engine/ui/ui_painter.h"

namespace ks {

// Only the last command is tried, because joining an earlier one would change the painting order.
// The reference holds only until another command is added.
DrawCommand& UiPainter::command(const ImagePtr& texture) {
    if (!list.commands.empty()) {
        DrawCommand& last = list.commands.back();
        const bool sameClip = currentClip ? (last.clipped && last.clipX == currentClip->x && last.clipY == currentClip->y &&
                                             last.clipWidth == currentClip->width && last.clipHeight == currentClip->height)
                                          : !last.clipped;
        if (last.texture == texture && sameClip) return last;
    }
    DrawCommand fresh;
    fresh.texture = texture;
    // Taken before the caller appends its indices, so the run starts at the new shape.
    fresh.firstIndex = static_cast<uint32_t>(list.indices.size());
    if (currentClip) {
        fresh.clipped = true;
        fresh.clipX = currentClip->x;
        fresh.clipY = currentClip->y;
        fresh.clipWidth = currentClip->width;
        fresh.clipHeight = currentClip->height;
    }
    list.commands.push_back(fresh);
    return list.commands.back();
}

void UiPainter::quad(const ImagePtr& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color) {
    // Tested before command is called, so an invisible shape does not split a run.
    if (color.a * alphaFactor <= 0) return;
    DrawCommand& cmd = command(texture);
    uint8_t rgba[4];
    colorBytes({color.r, color.g, color.b, color.a * alphaFactor}, rgba);
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    for (int i = 0; i < 4; ++i)
        list.vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, rgba[0], rgba[1], rgba[2], rgba[3]});
    // Two triangles share the diagonal from top-left to bottom-right.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + k);
    cmd.indexCount += 6;
}

void UiPainter::fan(const ImagePtr& texture, const Vec2* points, const Vec2* uvs, int count, const Color& color) {
    if (count < 3 || color.a * alphaFactor <= 0) return;
    DrawCommand& cmd = command(texture);
    uint8_t rgba[4];
    colorBytes({color.r, color.g, color.b, color.a * alphaFactor}, rgba);
    const uint32_t base = static_cast<uint32_t>(list.vertices.size());
    for (int i = 0; i < count; ++i)
        list.vertices.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, rgba[0], rgba[1], rgba[2], rgba[3]});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, nine indices in all.
    for (int i = 1; i + 1 < count; ++i) {
        list.indices.push_back(base);
        list.indices.push_back(base + i);
        list.indices.push_back(base + i + 1);
    }
    cmd.indexCount += static_cast<uint32_t>(3 * (count - 2));
}

}  // namespace ks
