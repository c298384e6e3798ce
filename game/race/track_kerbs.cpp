#include "game/race/track_kerbs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/race/track_description.h"

namespace ks {

namespace {

// Stretches of the lap, [start, end) in metres along the line, that bend tighter than the shape's
// radius, each widened by a block at both ends and merged where they touch.
std::vector<std::pair<float, float>> bends(const CentreLine& line, const KerbShape& shape) {
    std::vector<std::pair<float, float>> runs;
    const float step = 4;
    const float limit = 1.0f / std::max(shape.bendRadius, 1.0f);
    const float length = line.length();
    for (float d = 0; d < length; d += step) {
        if (line.curvatureAhead(d - 8, 16) <= limit) continue;
        const float start = d - shape.blockLength, end = d + step + shape.blockLength;
        if (!runs.empty() && start <= runs.back().second) runs.back().second = end;
        else runs.emplace_back(start, end);
    }
    // A bend across the lap's start joins the one that ends the lap.
    if (runs.size() >= 2 && runs.back().second >= length + runs.front().first) {
        runs.front().first = runs.back().first - length;
        runs.pop_back();
    }
    if (runs.size() == 1 && runs.front().second - runs.front().first >= length) runs.front() = {0, length};
    return runs;
}

// One side's strip along a run: three rails across (the road's edge, the crest, the outer edge)
// and a skirt below the outer edge into the ground, so no gap shows under a raised kerb.
void addSide(MeshData& mesh, const CentreLine& line, float roadWidth, const KerbShape& shape, float start, float end,
             float side) {
    const float half = roadWidth * 0.5f;
    const float lift = 0.015f;  // clear of the road surface in the depth buffer
    struct Rail {
        float offset, height, u;
    };
    const Rail rails[4] = {{0, lift, 0}, {shape.width * 0.35f, shape.crestHeight, 0.35f},
                           {shape.width, shape.crestHeight, 1}, {shape.width + 0.05f, -0.15f, 1}};
    const int sections = std::max(1, int(std::ceil((end - start) / 2)));
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= sections; ++i) {
        const float d = start + (end - start) * float(i) / float(sections);
        const CentreLineSample s = line.at(d);
        const Vec3 up = glm::normalize(glm::cross(s.tangent, s.right));
        const float v = (d - start) / (2 * shape.blockLength);
        for (const Rail& rail : rails) {
            mesh.positions.push_back(s.position + s.right * (side * (half + rail.offset)) + up * rail.height);
            mesh.uvs.emplace_back(rail.u, v);
            mesh.colors.emplace_back(1, 1, 1, 1);
        }
        // The slope tilts its normal away from the road; the skirt faces outward.
        const Vec3 out = s.right * side;
        const float slope = (shape.crestHeight - lift) / (shape.width * 0.35f);
        const Vec3 sloped = glm::normalize(up - out * slope);
        mesh.normals.push_back(sloped);
        mesh.normals.push_back(glm::normalize(sloped + up));
        mesh.normals.push_back(up);
        mesh.normals.push_back(out);
    }
    // Clockwise seen from above on the right side; the left side is its mirror image.
    for (uint32_t i = 0; i < static_cast<uint32_t>(sections); ++i)
        for (uint32_t r = 0; r < 3; ++r) {
            const uint32_t a = base + 4 * i + r, b = a + 1, c = a + 4, e = c + 1;
            if (side > 0) mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, e});
            else mesh.indices.insert(mesh.indices.end(), {a, b, c, b, e, c});
        }
}

}  // namespace

MeshData buildKerbs(const CentreLine& line, float roadWidth, const KerbShape& shape) {
    MeshData mesh;
    if (line.samples().size() < 2 || line.length() <= 0) return mesh;
    for (const auto& [start, end] : bends(line, shape))
        for (float side : {-1.0f, 1.0f}) addSide(mesh, line, roadWidth, shape, start, end, side);
    return mesh;
}

}  // namespace ks
