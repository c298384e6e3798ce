/*
 * Fills, reshapes, draws and samples a grid of ground heights. fillHills replaces all heights, so
 * it has to run before flattenUnderRoad, which adjusts what is there; buildTerrain and
 * terrainHeight then read the result without changing it. Heights are stored relative to the
 * origin's y, which reading adds and the road fitting subtracts. Drawing and sampling split a cell
 * along the same diagonal, chosen by whether x + z is even, so that choice must change in both
 * places together.
 */
#include "engine/render/meshgen/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace ks::meshgen {

namespace {

// Indices outside the grid take the nearest edge point, and a height list that is too short reads
// as 0. A row holds columns + 1 points, one more than its cells.
float heightAtIndex(const TerrainSpec& description, int x, int z) {
    x = std::clamp(x, 0, std::max(description.columns, 0));
    z = std::clamp(z, 0, std::max(description.rows, 0));
    const size_t index = static_cast<size_t>(z) * static_cast<size_t>(description.columns + 1) + static_cast<size_t>(x);
    return index < description.heights.size() ? description.heights[index] : 0.f;
}

// Mixes all four channels in a straight line and does not limit t; the caller clamps it to 0..1.
Color blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

MeshData buildTerrain(const TerrainSpec& description) {
    MeshData mesh;
    // A grid without area gives an empty mesh.
    if (description.columns <= 0 || description.rows <= 0 || description.cellSize <= 0) return mesh;
    const size_t cells = static_cast<size_t>(description.columns) * static_cast<size_t>(description.rows);
    mesh.positions.reserve(cells * 6);
    mesh.normals.reserve(cells * 6);
    mesh.uvs.reserve(cells * 6);
    mesh.colors.reserve(cells * 6);
    mesh.indices.reserve(cells * 6);
    // The lower limit avoids dividing by zero when both colour heights are equal; the texture size
    // below is guarded the same way.
    const float span = std::max(description.highHeight - description.lowHeight, 1e-3f);
    const float repeat = std::max(description.textureSize, 1e-3f);
    auto corner = [&](int x, int z) {
        return Vec3(description.origin.x + static_cast<float>(x) * description.cellSize, description.origin.y + heightAtIndex(description, x, z),
                    description.origin.z + static_cast<float>(z) * description.cellSize);
    };
    auto addTriangle = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        // The origin is taken off again because the colour limits are compared with stored
        // heights, not world heights.
        const float mean = (a.y + b.y + c.y) / 3.f - description.origin.y;
        // Steep faces lean to the high colour, which reads as rock on slopes.
        const float steep = 1.f - std::clamp(normal.y, 0.f, 1.f);
        // With limits 0 and 20, a triangle at mean height 5 whose normal has y = 0.8 gets 0.25 for
        // height plus 0.2 * 1.5 = 0.3 for slope, so it is 55 % high colour.
        const Color color = blend(description.lowColor, description.highColor,
                                  std::clamp((mean - description.lowHeight) / span + steep * 1.5f, 0.f, 1.f));
        for (const Vec3* p : {&a, &b, &c}) {
            // Vertices are not shared between triangles, since each one needs its own normal and
            // colour for the flat look; the indices simply count up.
            mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
            mesh.positions.push_back(*p);
            mesh.normals.push_back(normal);
            // The texture is laid on from above by x and z, so it continues across cell borders
            // without a seam.
            mesh.uvs.push_back({(p->x - description.origin.x) / repeat, (p->z - description.origin.z) / repeat});
            mesh.colors.push_back(color);
        }
    };
    for (int z = 0; z < description.rows; ++z) {
        for (int x = 0; x < description.columns; ++x) {
            const Vec3 a = corner(x, z), b = corner(x, z + 1), c = corner(x + 1, z + 1), d = corner(x + 1, z);
            // Alternate the diagonal so the faceting does not line up into stripes.
            if ((x + z) % 2 == 0) {
                // The corner orders in both branches give normals that point up.
                addTriangle(a, b, c);
                addTriangle(a, c, d);
            } else {
                addTriangle(a, b, d);
                addTriangle(b, c, d);
            }
        }
    }
    return mesh;
}

float terrainHeight(const TerrainSpec& description, float x, float z) {
    if (description.columns <= 0 || description.rows <= 0 || description.cellSize <= 0) return description.origin.y;
    // Positions beyond the grid are moved to its edge, so the ground continues level at the edge
    // height.
    const float gx = std::clamp((x - description.origin.x) / description.cellSize, 0.f, static_cast<float>(description.columns));
    const float gz = std::clamp((z - description.origin.z) / description.cellSize, 0.f, static_cast<float>(description.rows));
    // The far edge belongs to the last cell: with 32 columns gx = 32 gives cell 31 and fx = 1, not
    // a cell 32 that does not exist.
    const int ix = std::min(static_cast<int>(gx), description.columns - 1);
    const int iz = std::min(static_cast<int>(gz), description.rows - 1);
    const float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    const float h00 = heightAtIndex(description, ix, iz), h10 = heightAtIndex(description, ix + 1, iz);
    const float h01 = heightAtIndex(description, ix, iz + 1), h11 = heightAtIndex(description, ix + 1, iz + 1);
    // The same diagonal split as the drawn mesh, so the height matches the visible triangles.
    float h;
    if ((ix + iz) % 2 == 0) {
        // The diagonal runs from h00 to h11. With h00 = 0, h10 = 1, h01 = 2, h11 = 4 at fx = 0.25,
        // fz = 0.75 the result is 0 + 2 * 0.25 + 2 * 0.75 = 2; the other diagonal would give 1.75.
        h = fx <= fz ? h00 + (h11 - h01) * fx + (h01 - h00) * fz : h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    } else {
        h = fx + fz <= 1 ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                         : h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
    }
    return description.origin.y + h;
}

// Sums eight sine waves, two in each of four octaves, with random directions, lengths and phases.
// The order of the random draws is part of the result: adding or moving one changes the landscape
// a seed gives.
void fillHills(TerrainSpec& description, float amplitude, float wavelength, uint64_t seed) {
    Random random(seed);
    struct Wave {
        float kx, kz, phase, weight;
    };
    std::vector<Wave> waves;
    const float base = 2 * kPi / std::max(wavelength, 1e-3f);
    float weight = 1, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        for (int k = 0; k < 2; ++k) {
            const float angle = random.range(0.f, 6.2831853f);
            const float scale = base * static_cast<float>(1 << octave) * random.range(0.8f, 1.2f);
            waves.push_back({std::cos(angle) * scale, std::sin(angle) * scale, random.range(0.f, 6.2831853f), weight});
            total += weight;
        }
        // The octaves weigh 1, 0.45, 0.2025 and about 0.091, so the short waves add only detail.
        // Dividing by the total later keeps the sum within -1..1.
        weight *= 0.45f;
    }
    description.heights.assign(static_cast<size_t>(description.columns + 1) * static_cast<size_t>(description.rows + 1), 0.f);
    for (int z = 0; z <= description.rows; ++z)
        for (int x = 0; x <= description.columns; ++x) {
            // Sampled from the grid corner without the origin, so moving the terrain does not
            // change its hills.
            const float wx = static_cast<float>(x) * description.cellSize, wz = static_cast<float>(z) * description.cellSize;
            float h = 0;
            for (const auto& w : waves) h += w.weight * std::sin(w.kx * wx + w.kz * wz + w.phase);
            // Mostly rolling ground with a few higher hills: fold the sum towards positive values.
            const float n = h / total;
            // A sum of -1 gives 0, a sum of 0 gives half the amplitude and a sum of 1 gives twice
            // the amplitude, so the ground never drops below 0 for a positive amplitude.
            description.heights[static_cast<size_t>(z) * static_cast<size_t>(description.columns + 1) + static_cast<size_t>(x)] =
                amplitude * (0.5f + 0.5f * n) * (0.5f + 0.5f * n) * 2.f;
        }
}

// Works in two passes: the frames first compete for each grid point, then each point is moved
// once. Frames must lie close together compared with the width, because distance is measured to
// their centres, not to a line between them.
void flattenUnderRoad(TerrainSpec& description, const std::vector<RoadFrame>& frames, float halfWidth, float margin,
                      float depth) {
    if (description.columns <= 0 || description.rows <= 0 || description.cellSize <= 0 || frames.empty()) return;
    const size_t count = static_cast<size_t>(description.columns + 1) * static_cast<size_t>(description.rows + 1);
    description.heights.resize(count, 0.f);
    const std::vector<float> original = description.heights;
    // Best (closest) road influence per grid point: distance across the road and the wanted height.
    std::vector<float> bestDistance(count, 1e30f);
    std::vector<float> wanted(count, 0.f);
    // Grid points up to one cell beyond the edge are levelled too, or the triangles spanning the
    // edge would rise through the road between two grid points.
    halfWidth += description.cellSize * 1.5f;
    // With a half width of 5, cells of 4 and a margin of 6, the level part reaches 5 + 6 = 11 and
    // the influence ends at 17.
    const float reach = halfWidth + std::max(margin, 0.f);
    for (const auto& frame : frames) {
        // Only grid points inside the square around the frame are visited; the loops below cut
        // that square to the grid.
        const int x0 = static_cast<int>(std::floor((frame.position.x - reach - description.origin.x) / description.cellSize));
        const int x1 = static_cast<int>(std::ceil((frame.position.x + reach - description.origin.x) / description.cellSize));
        const int z0 = static_cast<int>(std::floor((frame.position.z - reach - description.origin.z) / description.cellSize));
        const int z1 = static_cast<int>(std::ceil((frame.position.z + reach - description.origin.z) / description.cellSize));
        for (int z = std::max(z0, 0); z <= std::min(z1, description.rows); ++z)
            for (int x = std::max(x0, 0); x <= std::min(x1, description.columns); ++x) {
                const Vec3 p(description.origin.x + static_cast<float>(x) * description.cellSize, 0,
                             description.origin.z + static_cast<float>(z) * description.cellSize);
                Vec3 offset = p - frame.position;
                offset.y = 0;
                const float across = glm::dot(offset, frame.right);
                const float along = glm::dot(offset, frame.forward);
                const float distance = std::sqrt(offset.x * offset.x + offset.z * offset.z);
                if (distance > reach || std::abs(along) > reach) continue;
                const size_t index = static_cast<size_t>(z) * static_cast<size_t>(description.columns + 1) + static_cast<size_t>(x);
                // Where the road passes near itself the closest centre wins, and on a tie the
                // earlier frame stays.
                if (distance < bestDistance[index]) {
                    bestDistance[index] = distance;
                    // A banked road tilts its right vector, so the height follows the bank:
                    // right.y = 0.1 at 3 across adds 0.3. Clamping stops the tilt from running on
                    // into the margin.
                    const float clampedAcross = std::clamp(across, -halfWidth, halfWidth);
                    const float surface = frame.position.y + frame.right.y * clampedAcross;
                    wanted[index] = surface - depth - description.origin.y;
                }
            }
    }
    for (size_t i = 0; i < count; ++i) {
        // Points that no frame reached still hold the huge starting distance and keep their
        // height.
        if (bestDistance[i] > reach) continue;
        const float t = bestDistance[i] <= halfWidth ? 1.f
                                                      : 1.f - (bestDistance[i] - halfWidth) / std::max(margin, 1e-3f);
        // Eases both ends of the blend so no crease shows. With the level part ending at 11 and a
        // margin of 6, a distance of 15.5 gives t = 0.25 and a weight of about 0.16.
        const float smooth = t * t * (3 - 2 * t);
        description.heights[i] = original[i] + (wanted[i] - original[i]) * smooth;
    }
}

}  // namespace ks::meshgen
