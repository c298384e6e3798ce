/*
 * Groups a mesh's triangles by the ground square holding their centre and gives each group a
 * compact mesh of its own. One pass over the triangles fills the tiles, numbering vertices as they
 * are first used, and the results then move out in tile order.
 */
#include "engine/render/mesh_tiles.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace ks {

std::vector<MeshData> splitIntoTiles(const MeshData& mesh, float tileSize) {
    if (tileSize <= 0) return {mesh};
    struct Tile {
        MeshData data;
        std::unordered_map<uint32_t, uint32_t> remap;  // source vertex -> tile vertex
    };
    // Ordered by tile, so the same mesh always splits into the same list.
    std::map<std::pair<int, int>, Tile> tiles;
    const size_t count = mesh.positions.size();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // A triangle naming a missing vertex is dropped whole.
        if (a >= count || b >= count || c >= count) continue;
        const Vec3 centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
        // With 50 m tiles a centre at x = -10 floors to -1; a plain cast would give 0 and merge it
        // with x = 10.
        Tile& tile = tiles[{static_cast<int>(std::floor(centre.x / tileSize)), static_cast<int>(std::floor(centre.z / tileSize))}];
        for (uint32_t source : {a, b, c}) {
            // A vertex used by triangles in two tiles is copied into both, with its own number in
            // each.
            auto [slot, added] = tile.remap.try_emplace(source, static_cast<uint32_t>(tile.data.positions.size()));
            if (added) {
                tile.data.positions.push_back(mesh.positions[source]);
                if (source < mesh.normals.size()) tile.data.normals.push_back(mesh.normals[source]);
                if (source < mesh.uvs.size()) tile.data.uvs.push_back(mesh.uvs[source]);
                if (source < mesh.colors.size()) tile.data.colors.push_back(mesh.colors[source]);
            }
            tile.data.indices.push_back(slot->second);
        }
    }
    std::vector<MeshData> out;
    out.reserve(tiles.size());
    for (auto& [key, tile] : tiles) out.push_back(std::move(tile.data));
    return out;
}

}  // namespace ks
