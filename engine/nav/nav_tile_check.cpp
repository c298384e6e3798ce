/*
 * Checks the raw bytes of navigation tiles and the mesh parameters before readNavMeshFile gives
 * them to Detour. checkNavTileData works from the outside in: the header, then section offsets
 * computed from its counts, then the indices inside the sections. Each step relies on the one
 * before, so the order matters. The first failed check puts its reason in why and returns false.
 */
#include "engine/nav/nav_tile_check.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ks {

namespace {

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
constexpr uint64_t align4(uint64_t bytes) { return (bytes + 3) & ~uint64_t{3}; }

bool refuse(std::string& why, const char* reason) {
    why = reason;
    return false;
}

}  // namespace

bool checkNavTileData(const unsigned char* data, size_t size, std::string& why) {
    if (size < sizeof(dtMeshHeader)) return refuse(why, "tile shorter than its header");
    dtMeshHeader header;
    // The bytes carry no alignment promise, so structures are copied out rather than read in
    // place.
    std::memcpy(&header, data, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
        return refuse(why, "not a tile of this Detour version");
    // A negative count would turn into a huge one in the uint64_t conversions below.
    for (int count : {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                      header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount,
                      header.offMeshBase})
        if (count < 0) return refuse(why, "negative count in the tile header");
    // Detour threads its free list through the links and writes the last one unconditionally.
    if (header.maxLinkCount == 0) return refuse(why, "tile without links");
    // A bake puts the off-mesh polygons last, one per connection.
    if (header.offMeshBase > header.polyCount || header.offMeshConCount != header.polyCount - header.offMeshBase)
        return refuse(why, "off-mesh connections outside the polygons");

    // The sections in the order and alignment Detour lays them out (dtNavMesh::addTile).
    const uint64_t header4 = align4(sizeof(dtMeshHeader));
    // Each section starts where the aligned one before it ends. The sums are 64-bit because the
    // counts come from the file: 400 million vertices of 12 bytes are 4.8 billion bytes, which
    // would wrap in 32 bits and pass the size test.
    const uint64_t verts = header4;
    const uint64_t polys = verts + align4(sizeof(float) * 3 * uint64_t(header.vertCount));
    const uint64_t links = polys + align4(sizeof(dtPoly) * uint64_t(header.polyCount));
    const uint64_t detailMeshes = links + align4(sizeof(dtLink) * uint64_t(header.maxLinkCount));
    const uint64_t detailVerts = detailMeshes + align4(sizeof(dtPolyDetail) * uint64_t(header.detailMeshCount));
    const uint64_t detailTris = detailVerts + align4(sizeof(float) * 3 * uint64_t(header.detailVertCount));
    const uint64_t bvTree = detailTris + align4(4 * uint64_t(header.detailTriCount));
    const uint64_t offMesh = bvTree + align4(sizeof(dtBVNode) * uint64_t(header.bvNodeCount));
    const uint64_t end = offMesh + align4(sizeof(dtOffMeshConnection) * uint64_t(header.offMeshConCount));
    if (end > size) return refuse(why, "tile sections overrun its bytes");

    const auto* polyArray = reinterpret_cast<const dtPoly*>(data + polys);
    const auto* detailArray = reinterpret_cast<const dtPolyDetail*>(data + detailMeshes);
    const unsigned char* triArray = data + detailTris;
    for (int p = 0; p < header.polyCount; ++p) {
        dtPoly poly;
        std::memcpy(&poly, polyArray + p, sizeof poly);
        // Bounds the loop below, which indexes the fixed verts and neis arrays.
        if (poly.vertCount > DT_VERTS_PER_POLYGON) return refuse(why, "polygon with too many corners");
        const bool offMeshPolygon = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        if (offMeshPolygon != (p >= header.offMeshBase)) return refuse(why, "polygon of the wrong kind");
        if (offMeshPolygon && poly.vertCount != 2) return refuse(why, "off-mesh polygon without two ends");
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= header.vertCount) return refuse(why, "polygon corner outside the vertices");
            const unsigned short neighbour = poly.neis[v];
            // Neighbours are stored as index + 1, with 0 for none, so with 10 polygons the values
            // 0 to 10 are valid and 11 is not. With DT_EXT_LINK set, the value names a tile side
            // instead.
            if (!(neighbour & DT_EXT_LINK) && neighbour > header.polyCount)
                return refuse(why, "polygon neighbour outside the polygons");
        }
        if (offMeshPolygon) continue;
        // Queries read a ground polygon's detail mesh by the polygon's index.
        if (p >= header.detailMeshCount) return refuse(why, "ground polygon without a detail mesh");
        dtPolyDetail detail;
        std::memcpy(&detail, detailArray + p, sizeof detail);
        // Added in 64 bits, as a base near the 32-bit limit plus a count could wrap to a small
        // number.
        if (uint64_t(detail.vertBase) + detail.vertCount > uint64_t(header.detailVertCount) ||
            uint64_t(detail.triBase) + detail.triCount > uint64_t(header.detailTriCount))
            return refuse(why, "detail mesh outside the detail arrays");
        for (unsigned t = 0; t < detail.triCount; ++t) {
            const unsigned char* triangle = triArray + 4 * (uint64_t(detail.triBase) + t);
            // Corners number the polygon's own vertices first and the detail vertices after them:
            // 4 and 2 allow 0 to 5. The fourth byte holds edge flags, not an index.
            for (int k = 0; k < 3; ++k)
                if (triangle[k] >= poly.vertCount + detail.vertCount)
                    return refuse(why, "detail triangle corner outside its mesh");
        }
    }
    const auto* nodeArray = reinterpret_cast<const dtBVNode*>(data + bvTree);
    for (int n = 0; n < header.bvNodeCount; ++n) {
        dtBVNode node;
        std::memcpy(&node, nodeArray + n, sizeof node);
        // A node holds a polygon index, or a negative jump past its subtree. The jump may land
        // just behind the last node but no further: from node 4 of 10, -6 is accepted and -7
        // refused.
        if (node.i >= header.polyCount || (node.i < 0 && node.i < -(header.bvNodeCount - n)))
            return refuse(why, "bounding volume node outside the tree");
    }
    const auto* connectionArray = reinterpret_cast<const dtOffMeshConnection*>(data + offMesh);
    for (int c = 0; c < header.offMeshConCount; ++c) {
        dtOffMeshConnection connection;
        std::memcpy(&connection, connectionArray + c, sizeof connection);
        // Detour finds a connection by subtracting offMeshBase from the polygon's index, so the
        // two must run in step.
        if (connection.poly != header.offMeshBase + c) return refuse(why, "off-mesh connection on the wrong polygon");
    }
    return true;
}

// tileCount is the number of tiles really read, which limits the table a file can ask for: 5 tiles
// give 8 slots in a bake, and up to 12 pass.
bool checkNavMeshParams(const dtNavMeshParams& params, size_t tileCount, std::string& why) {
    for (float value : {params.orig[0], params.orig[1], params.orig[2], params.tileWidth, params.tileHeight})
        if (!std::isfinite(value)) return refuse(why, "mesh parameters are not finite");
    // NaN would get past this comparison, so the finite test has to come first.
    if (params.tileWidth <= 0 || params.tileHeight <= 0) return refuse(why, "tiles without size");
    // A bake sizes the tile table to the next power of two above its tile count; a bigger table
    // is only memory a damaged file asks for.
    if (params.maxTiles < 1 || uint64_t(params.maxTiles) > 2 * uint64_t(tileCount) + 2)
        return refuse(why, "tile table out of proportion to the tiles");
    if (params.maxPolys < 1) return refuse(why, "no room for polygons");
    return true;
}

}  // namespace ks
