#include "game/race/track_terrain.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace ks {

namespace {
// Beside the road the ground follows the nearest road cross-section; from kNear metres away it
// eases into the smooth far height, reached at kFar. The far height averages the road samples
// within kReach, so where two stretches of different heights come close the ground between them
// slopes instead of stepping.
constexpr float kNear = 25, kFar = 90, kReach = 200, kBin = 40;
// How far past the low edge of a banked road the ground keeps falling with it, metres.
constexpr float kLowSideRunOut = 12;
// The ground sits this far under the road's edge outside the road (metres), and eases down to
// kTerrainDrop over kEdgeBlend metres inside it.
constexpr float kEdgeDrop = 0.03f, kEdgeBlend = 0.5f;

struct Bins {
    std::unordered_map<int64_t, std::vector<int>> cells;
    static int64_t key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    static int cellOf(float v) { return static_cast<int>(std::floor(v / kBin)); }
};
}  // namespace

MeshDataPtr buildTrackTerrain(const CentreLine& line, float roadWidth, float margin, float cell) {
    const auto& samples = line.samples();
    auto ground = std::make_shared<MeshData>();
    if (samples.empty() || cell <= 0) return ground;
    const float half = roadWidth * 0.5f;
    Vec3 low(1e9f), high(-1e9f);
    Bins bins;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        const Vec3& p = samples[static_cast<size_t>(i)].position;
        low = glm::min(low, p - Vec3(half));
        high = glm::max(high, p + Vec3(half));
        bins.cells[Bins::key(Bins::cellOf(p.x), Bins::cellOf(p.z))].push_back(i);
    }
    const int nx = std::max(1, static_cast<int>(std::ceil((high.x - low.x + 2 * margin) / cell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((high.z - low.z + 2 * margin) / cell)));
    const float baseHeight = low.y + half - kTerrainDrop;
    const int reachBins = static_cast<int>(std::ceil(kReach / kBin));
    ground->positions.reserve(static_cast<size_t>((nx + 1) * (nz + 1)));
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            const Vec3 flat(low.x - margin + x * cell, 0, low.z - margin + z * cell);
            const int bx = Bins::cellOf(flat.x), bz = Bins::cellOf(flat.z);
            float nearest = 1e18f, weights = 0, weighted = 0;
            int nearestIndex = -1;
            for (int dz = -reachBins; dz <= reachBins; ++dz)
                for (int dx = -reachBins; dx <= reachBins; ++dx) {
                    auto it = bins.cells.find(Bins::key(bx + dx, bz + dz));
                    if (it == bins.cells.end()) continue;
                    for (int i : it->second) {
                        const Vec3& p = samples[static_cast<size_t>(i)].position;
                        const float d2 = (p.x - flat.x) * (p.x - flat.x) + (p.z - flat.z) * (p.z - flat.z);
                        if (d2 > kReach * kReach) continue;
                        if (d2 < nearest) nearest = d2, nearestIndex = i;
                        const float w = 1.0f / ((d2 + 1) * (d2 + 1));
                        weights += w;
                        weighted += w * p.y;
                    }
                }
            float height = baseHeight;
            if (nearestIndex >= 0) {
                const CentreLineSample& s = samples[static_cast<size_t>(nearestIndex)];
                const Vec3 across = glm::normalize(glm::cross(kUp, s.tangent));
                // The road's cross-section carried past its edges: held level beyond the high edge,
                // and falling on for kLowSideRunOut metres past the low edge before it levels. The
                // ground lies under the road across its width and flush with it outside, so a rider
                // who runs off rides back on without meeting a step (a step flung fast bikes into
                // the air), and no fold of the ground comes up through the road between grid points.
                const float offset = glm::dot(flat - Vec3(s.position.x, 0, s.position.z), across);
                const float slope = s.right.y / std::max(0.1f, glm::dot(s.right, across));  // height per metre across
                const bool lowSide = offset * slope < 0;
                const float reach = lowSide ? half + kLowSideRunOut : half;
                const float beside = s.position.y + slope * std::clamp(offset, -reach, reach);
                const float inside = std::clamp((half - std::abs(offset)) / kEdgeBlend, 0.0f, 1.0f);
                const float drop = glm::mix(kEdgeDrop, kTerrainDrop, inside);
                const float far = weighted / weights;
                const float t = std::clamp((std::sqrt(nearest) - kNear) / (kFar - kNear), 0.0f, 1.0f);
                height = glm::mix(beside - drop, far - kTerrainDrop, t * t * (3 - 2 * t));
            }
            ground->positions.emplace_back(flat.x, height, flat.z);
            ground->uvs.emplace_back(x * cell / 50.0f, z * cell / 50.0f);
        }
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * (nx + 1) + x), b = a + 1, c = a + static_cast<uint32_t>(nx + 1), d = c + 1;
            ground->indices.insert(ground->indices.end(), {a, c, b, b, c, d});
        }
    // Smooth normals from the grid's slopes, for the light.
    ground->normals.assign(ground->positions.size(), kUp);
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            auto at = [&](int i, int k) {
                return ground->positions[static_cast<size_t>(std::clamp(k, 0, nz) * (nx + 1) + std::clamp(i, 0, nx))];
            };
            const Vec3 dx = at(x + 1, z) - at(x - 1, z), dz = at(x, z + 1) - at(x, z - 1);
            ground->normals[static_cast<size_t>(z * (nx + 1) + x)] = glm::normalize(glm::cross(dz, dx));
        }
    // Baked shading: hollows lie darker (less of the sky reaches them) and steep banks turn
    // earthy, so the ground reads as land rather than a lit sheet.
    ground->colors.assign(ground->positions.size(), Color{1, 1, 1, 1});
    constexpr int kAoReach = 2;  // cells
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            const size_t index = static_cast<size_t>(z * (nx + 1) + x);
            float around = 0;
            int count = 0;
            for (int dz = -kAoReach; dz <= kAoReach; dz += kAoReach)
                for (int dx = -kAoReach; dx <= kAoReach; dx += kAoReach) {
                    if (dx == 0 && dz == 0) continue;
                    const int i = std::clamp(x + dx, 0, nx), k = std::clamp(z + dz, 0, nz);
                    around += ground->positions[static_cast<size_t>(k * (nx + 1) + i)].y;
                    ++count;
                }
            const float depth = around / static_cast<float>(count) - ground->positions[index].y;
            const float occlusion = 1.0f - std::clamp(depth / (cell * 0.8f), 0.0f, 0.3f);
            const float steep = std::clamp((0.97f - ground->normals[index].y) * 6.0f, 0.0f, 1.0f);
            const Color earthy{0.88f, 0.78f, 0.62f, 1};
            ground->colors[index] = Color{occlusion * (1 + (earthy.r - 1) * steep), occlusion * (1 + (earthy.g - 1) * steep),
                                          occlusion * (1 + (earthy.b - 1) * steep), 1};
        }
    return ground;
}

}  // namespace ks
