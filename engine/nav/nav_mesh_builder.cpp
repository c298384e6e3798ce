/*
 * Bakes world-space triangles into a tiled Detour navigation mesh. build clamps the settings,
 * derives the voxel sizes and tile grid, marks triangles as walkable or blocking and sorts them
 * into buckets by the tiles they can reach. Workers claim tiles from an atomic counter and run
 * bakeTile, which takes one bucket through the Recast stages. The shared BakeJob must be complete
 * before the first worker starts, since nothing locks it. Once the workers have joined, one thread
 * sizes the reference bits from the results and adds the tiles to the mesh.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/log.h"

namespace ks {

namespace {

// Detour's 32-bit polygon references leave 22 bits for tile and polygon indices together.
constexpr int kTileAndPolygonBits = 22;
constexpr int kVerticesPerPolygon = 6;
constexpr unsigned short kWalkableFlag = 1;

// Smallest number of bits that can number count different things: 5 gives 3, as 8 is the first
// power of two to reach it. Counts of 0 and 1 give 0, which is why build raises the tile bits to
// at least 1.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

struct TileOutput {
    // Allocated by Detour, so it must be released with dtFree or handed to a mesh that owns it.
    // Null means the tile produced nothing, whether it was empty or a stage failed.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// Everything one tile bake reads; shared read-only between the workers.
struct BakeJob {
    const NavGeometry& geometry;
    NavMeshSettings settings;
    std::vector<unsigned char> areas;       // per triangle
    std::vector<std::vector<int>> buckets;  // triangle indices per tile
    Vec3 origin{0}, top{0};
    int tilesX = 0, tilesZ = 0;
    int walkableRadius = 0, walkableHeight = 0, walkableClimb = 0, borderSize = 0;
};

// Frees Recast's intermediate products on every exit path of a tile bake.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polygons = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // The rcFree functions accept null, so a bake that stops early frees just what it had
    // allocated.
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

// Voxelises one tile's triangles, shrinks the walkable surface, splits it into regions and traces
// those into polygons. The early returns hand back an output without data, which build skips when
// it adds tiles.
TileOutput bakeTile(const BakeJob& job, int tileX, int tileZ, rcContext& context) {
    TileOutput output;
    const std::vector<int>& triangles = job.buckets[tileZ * job.tilesX + tileX];
    if (triangles.empty()) return output;
    const NavMeshSettings& s = job.settings;

    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.maxSlope;
    config.walkableHeight = job.walkableHeight;
    config.walkableClimb = job.walkableClimb;
    config.walkableRadius = job.walkableRadius;
    // World lengths become cells and areas become cell counts: at a cell size of 0.3, an edge
    // limit of 12 is 40 cells, and a minimum region of 8 square metres is 8 / 0.09, cut to 88
    // cells.
    config.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    config.mergeRegionArea = static_cast<int>(20.0f / (s.cellSize * s.cellSize));
    config.maxVertsPerPoly = kVerticesPerPolygon;
    config.tileSize = s.tileSize;
    config.borderSize = job.borderSize;
    config.width = s.tileSize + job.borderSize * 2;
    config.height = s.tileSize + job.borderSize * 2;
    config.detailSampleDist = s.cellSize * 6;
    config.detailSampleMaxError = s.cellHeight;

    const float tileWorld = s.tileSize * s.cellSize;
    const float border = job.borderSize * s.cellSize;
    // The bounds grow by the border on each side, so neighbouring tiles voxelise an overlapping
    // strip and their edges meet.
    config.bmin[0] = job.origin.x + tileX * tileWorld - border;
    config.bmin[1] = job.origin.y;
    config.bmin[2] = job.origin.z + tileZ * tileWorld - border;
    config.bmax[0] = job.origin.x + (tileX + 1) * tileWorld + border;
    config.bmax[1] = job.top.y;
    config.bmax[2] = job.origin.z + (tileZ + 1) * tileWorld + border;

    std::vector<int> indices;
    std::vector<unsigned char> areas;
    indices.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // Vertices are not shared: triangle t owns vertices t * 3 to t * 3 + 2. The areas must stay in
    // step with the indices, one entry per triangle.
    for (int t : triangles) {
        indices.insert(indices.end(), {t * 3, t * 3 + 1, t * 3 + 2});
        areas.push_back(job.areas[t]);
    }
    const std::vector<float>& vertices = job.geometry.vertices();
    const int vertexCount = static_cast<int>(vertices.size() / 3);

    TileScratch scratch;
    scratch.solid = rcAllocHeightfield();
    if (!rcCreateHeightfield(&context, *scratch.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        return output;
    // Blocking triangles are rasterised too, with a null area, so they become solid spans. The
    // last argument lets the walkable area win where the tops of merged spans lie within the
    // climb.
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, indices.data(), areas.data(),
                              static_cast<int>(triangles.size()), *scratch.solid, config.walkableClimb))
        return output;
    // This filter can make spans walkable, so it runs before the two that take walkability away;
    // after the ledge filter it would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *scratch.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *scratch.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *scratch.solid);

    scratch.compact = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *scratch.solid,
                                   *scratch.compact))
        return output;
    // The compact field replaces the solid one from here on. The pointer is cleared because
    // TileScratch would otherwise free it a second time.
    rcFreeHeightField(scratch.solid);
    scratch.solid = nullptr;
    // Erosion pulls the walkable area back from walls and drops by the agent's radius, so a path
    // for its centre keeps its body clear. It must come before regions are built from that area.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *scratch.compact)) return output;
    // Layer partitioning: a third cheaper than watershed regions on a track, without the long
    // slivers monotone partitioning leaves on open terrain.
    if (!rcBuildLayerRegions(&context, *scratch.compact, config.borderSize, config.minRegionArea)) return output;

    scratch.contours = rcAllocContourSet();
    if (!rcBuildContours(&context, *scratch.compact, config.maxSimplificationError, config.maxEdgeLen,
                         *scratch.contours))
        return output;
    if (scratch.contours->nconts == 0) return output;
    scratch.polygons = rcAllocPolyMesh();
    if (!rcBuildPolyMesh(&context, *scratch.contours, config.maxVertsPerPoly, *scratch.polygons)) return output;
    scratch.detail = rcAllocPolyMeshDetail();
    if (!rcBuildPolyMeshDetail(&context, *scratch.polygons, *scratch.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *scratch.detail))
        return output;
    rcPolyMesh& mesh = *scratch.polygons;
    if (mesh.npolys == 0 || mesh.nverts >= 0xffff) return output;
    // Detour's default query filter passes over polygons with no flag set, so only the walkable
    // area gets one.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = scratch.detail->meshes;
    params.detailVerts = scratch.detail->verts;
    params.detailVertsCount = scratch.detail->nverts;
    params.detailTris = scratch.detail->tris;
    params.detailTriCount = scratch.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = tileX;
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds while building the contours, so the
    // tile covers just its own square.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &output.data, &output.size)) {
        output = {};
        return output;
    }
    output.polygons = mesh.npolys;
    return output;
}

}  // namespace

NavMeshPtr NavMeshBuilder::build(const NavGeometry& geometry, const NavMeshSettings& requested, int threadCount,
                                 NavBakeStatistics* statistics) {
    const auto started = std::chrono::steady_clock::now();
    NavBakeStatistics stats;
    // Every return below goes through finish, so the caller gets the elapsed time on failure too.
    auto finish = [&](NavMeshPtr mesh) {
        stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (statistics) *statistics = stats;
        return mesh;
    };
    if (geometry.empty()) {
        Log::warning("NavMeshBuilder: nothing to bake, no geometry is marked for navigation");
        return finish(nullptr);
    }

    BakeJob job{geometry, requested.sanitized(), {}, {}, {}, {}, 0, 0, 0, 0, 0, 0};
    const NavMeshSettings& s = job.settings;
    geometry.bounds(job.origin, job.top);
    // Flat ground has equal low and high bounds; one agent height on top keeps the voxel box from
    // being zero thick.
    job.top.y += s.agentHeight;
    // Radius and height round up and climb rounds down, so the voxel agent is not smaller or more
    // able than the requested one. With the default settings, 0.5 / 0.3 gives 2 cells, 2.0 / 0.2
    // gives 10 and 0.4 / 0.2 gives 2.
    job.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    job.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    job.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    // Erosion also eats inwards from the edge of the voxel grid; a border wider than the radius
    // keeps that out of the tile itself.
    job.borderSize = job.walkableRadius + 3;

    const float tileWorld = s.tileSize * s.cellSize;
    job.tilesX = std::max(1, static_cast<int>(std::ceil((job.top.x - job.origin.x) / tileWorld)));
    job.tilesZ = std::max(1, static_cast<int>(std::ceil((job.top.z - job.origin.z) / tileWorld)));
    // Multiplied in 64 bits, because two large int counts could overflow before the comparison.
    if (static_cast<int64_t>(job.tilesX) * job.tilesZ > (1 << 20)) {
        Log::warningf("NavMeshBuilder: the geometry spans ", job.tilesX, " x ", job.tilesZ,
                      " tiles, too many; raise the cell or tile size");
        return finish(nullptr);
    }

    // Slope marking once for all triangles; Recast's own pass would redo it per tile.
    const std::vector<float>& v = geometry.vertices();
    const size_t triangleCount = geometry.triangleCount();
    // The y of a unit normal is the cosine of the slope, so steeper means smaller: at 45 degrees
    // the limit is about 0.707.
    const float minimumUp = std::cos(glm::radians(s.maxSlope));
    job.areas.resize(triangleCount);
    job.buckets.resize(static_cast<size_t>(job.tilesX) * job.tilesZ);
    const float border = job.borderSize * s.cellSize;
    for (size_t t = 0; t < triangleCount; ++t) {
        const Vec3 a(v[t * 9], v[t * 9 + 1], v[t * 9 + 2]);
        const Vec3 b(v[t * 9 + 3], v[t * 9 + 4], v[t * 9 + 5]);
        const Vec3 c(v[t * 9 + 6], v[t * 9 + 7], v[t * 9 + 8]);
        const Vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        // The length test comes first, so a triangle without area causes no division by zero. A
        // downward normal has a negative y and counts as too steep, so winding matters.
        const bool steepOrDegenerate = length <= 0 || normal.y / length <= minimumUp;
        job.areas[t] = (geometry.walkable()[t] && !steepOrDegenerate) ? RC_WALKABLE_AREA : RC_NULL_AREA;

        const Vec3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        // The triangle's box is widened by the border, because a tile also voxelises that strip of
        // its neighbours. With tiles of 38.4 and a border of 1.5, a triangle spanning 37 to 38
        // from the origin covers 35.5 to 39.5 and lands in tiles 0 and 1. The clamp keeps the
        // outer edge inside the grid.
        const int x0 = std::clamp(static_cast<int>(std::floor((low.x - border - job.origin.x) / tileWorld)), 0, job.tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((high.x + border - job.origin.x) / tileWorld)), 0, job.tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((low.z - border - job.origin.z) / tileWorld)), 0, job.tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((high.z + border - job.origin.z) / tileWorld)), 0, job.tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) job.buckets[z * job.tilesX + x].push_back(static_cast<int>(t));
    }

    std::vector<int> work;
    for (int i = 0; i < job.tilesX * job.tilesZ; ++i)
        if (!job.buckets[i].empty()) work.push_back(i);
    stats.tilesWithGeometry = static_cast<int>(work.size());

    std::vector<TileOutput> outputs(work.size());
    std::atomic<size_t> next{0};
    // next++ hands each index to one worker, which writes only to the output slot of that index,
    // so no lock is needed. The Recast context is per worker, not shared.
    auto worker = [&] {
        rcContext context(false);
        for (size_t i = next++; i < work.size(); i = next++)
            outputs[i] = bakeTile(job, work[i] % job.tilesX, work[i] / job.tilesX, context);
    };
    int threads = threadCount > 0 ? threadCount : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::clamp(threads, 1, std::max(1, static_cast<int>(work.size())));
    {
        // The calling thread is one of the workers, so the pool starts from 1. The jthreads join
        // when the pool goes out of scope, which must happen before outputs is read below.
        std::vector<std::jthread> pool;
        for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
        worker();
    }

    int built = 0, largestTile = 0;
    for (const TileOutput& o : outputs)
        if (o.data) {
            ++built;
            largestTile = std::max(largestTile, o.polygons);
        }
    // Tile bits come from the tiles that hold data and polygons get the rest: 300 tiles need 9
    // bits, leaving 13, or 8192 polygons for the largest tile.
    const int tileBits = std::max(1, bitsFor(built));
    const int polygonBits = kTileAndPolygonBits - tileBits;
    if (built == 0 || bitsFor(largestTile) > polygonBits) {
        for (TileOutput& o : outputs) dtFree(o.data);
        if (built == 0)
            Log::warning("NavMeshBuilder: the geometry has no walkable area for agents of this size");
        else
            Log::warningf("NavMeshBuilder: ", built, " tiles of up to ", largestTile,
                          " polygons do not fit the mesh's references; use a smaller tile size");
        return finish(nullptr);
    }

    dtNavMeshParams meshParams{};
    meshParams.orig[0] = job.origin.x;
    meshParams.orig[1] = job.origin.y;
    meshParams.orig[2] = job.origin.z;
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polygonBits;
    dtNavMesh* detour = dtAllocNavMesh();
    if (!detour || dtStatusFailed(detour->init(&meshParams))) {
        for (TileOutput& o : outputs) dtFree(o.data);
        dtFreeNavMesh(detour);
        Log::warning("NavMeshBuilder: Detour refused the mesh parameters");
        return finish(nullptr);
    }
    for (TileOutput& o : outputs) {
        if (!o.data) continue;
        // On success the mesh owns the block and frees it with the tile; on failure it still
        // belongs to this function, and the tile is left out of the counts.
        if (dtStatusFailed(detour->addTile(o.data, o.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(o.data);
            continue;
        }
        ++stats.tilesBuilt;
        stats.polygons += o.polygons;
    }
    return finish(std::make_shared<NavMesh>(detour, s));
}

}  // namespace ks
