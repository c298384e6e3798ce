/*
 * Checks splitIntoTiles by comparing a generated grid with the tiles made from it. grid() builds a
 * mesh whose uv and colour repeat each vertex's position, so a mixed-up attribute shows. The tiles
 * are joined again and both meshes are reduced by triangles() to sorted lists that can be compared
 * whatever order the tiles come in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/mesh_tiles.h"

namespace ks::test {
namespace {

// A flat grid of `cells` x `cells` squares of 10 m, with a colour and a uv that tell its vertices apart.
MeshData grid(int cells) {
    MeshData mesh;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            mesh.positions.emplace_back(x * 10.0f, 0.1f * static_cast<float>(x + z), z * 10.0f);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.uvs.emplace_back(static_cast<float>(x), static_cast<float>(z));
            mesh.colors.push_back({static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(z) / static_cast<float>(cells), 1, 1});
        }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // a and b lie on one row, c and d on the next one in z. Both triangles run so that
            // their cross product points up, like the normals.
            const uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

using Triangle = std::array<float, 9>;
// Sorting removes the order of the triangles but not the order of corners within one, so a tile
// must keep a triangle's corners in sequence. The floats are compared exactly, which works because
// positions are expected to be copied, not recomputed.
std::vector<Triangle> triangles(const MeshData& mesh) {
    std::vector<Triangle> out;
    // Written as t + 2 < size so that an empty mesh does not wrap the unsigned subtraction.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Triangle tri{};
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = mesh.positions[mesh.indices[t + static_cast<size_t>(k)]];
            tri[static_cast<size_t>(3 * k)] = p.x;
            tri[static_cast<size_t>(3 * k + 1)] = p.y;
            tri[static_cast<size_t>(3 * k + 2)] = p.z;
        }
        out.push_back(tri);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshTilesTest, TilesTogetherHoldExactlyTheMeshAndEachStaysInItsSquare) {
    const MeshData mesh = grid(12);  // 120 m square
    struct Case {
        float tile;
        size_t tiles;
    };
    // A 120 m side cut at 50 m needs three tiles, so 3 x 3 = 9. A size of zero or below means no
    // split and gives the mesh as one tile.
    for (const Case& c : {Case{50, 9}, Case{120, 1}, Case{0, 1}, Case{-5, 1}}) {
        SCOPED_TRACE(c.tile);
        const std::vector<MeshData> tiles = splitIntoTiles(mesh, c.tile);
        EXPECT_EQ(tiles.size(), c.tiles);
        MeshData joined;
        for (const MeshData& tile : tiles) {
            ASSERT_EQ(tile.normals.size(), tile.positions.size());
            ASSERT_EQ(tile.uvs.size(), tile.positions.size());
            ASSERT_EQ(tile.colors.size(), tile.positions.size());
            for (size_t v = 0; v < tile.positions.size(); ++v) {
                // Every vertex keeps its own uv and colour (the grid encodes its place in both).
                EXPECT_FLOAT_EQ(tile.uvs[v].x * 10.0f, tile.positions[v].x);
                // For z = 3 the colour holds 3 / 12 = 0.25, and 0.25 x 120 is 30 m, the vertex's
                // position.
                EXPECT_FLOAT_EQ(tile.colors[v].g * 120.0f, tile.positions[v].z);
            }
            if (c.tile > 0) {
                float lowX = 1e9f, highX = -1e9f;
                for (const Vec3& p : tile.positions) lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
                EXPECT_LE(highX - lowX, c.tile + 10.0f) << "a tile spans its square and at most one cell more";
            }
            // Taken before the tile's positions are appended, so that its indices, which start at
            // zero in each tile, point at its own vertices in the joined mesh.
            const auto base = static_cast<uint32_t>(joined.positions.size());
            joined.positions.insert(joined.positions.end(), tile.positions.begin(), tile.positions.end());
            for (uint32_t index : tile.indices) joined.indices.push_back(base + index);
        }
        EXPECT_EQ(triangles(joined), triangles(mesh)) << "no triangle lost, none doubled";
    }
}

TEST(MeshTilesTest, IndicesPastTheVerticesAreLeftOut) {
    MeshData mesh = grid(2);
    // grid(2) has 9 vertices, so 999 is out of range. The whole triangle must go, including its
    // valid corners 0 and 1, leaving the original 24 indices.
    mesh.indices.insert(mesh.indices.end(), {0, 1, 999});
    size_t total = 0;
    for (const MeshData& tile : splitIntoTiles(mesh, 10)) total += tile.indices.size();
    EXPECT_EQ(total, grid(2).indices.size());
}

}  // namespace
}  // namespace ks::test
