/*
 * Answers nearest-point and path queries over a Detour mesh, and owns both that mesh and the query
 * object bound to it. findPath snaps both ends to polygons, searches for a corridor of polygons,
 * pulls it into straight corners and then judges whether the goal was reached. Searches share the
 * working memory of navQuery, so even the const methods must not overlap on one NavMesh.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/log.h"

namespace ks {

namespace {
constexpr int kQueryNodes = 4096;
// A longer corridor is cut to this many polygons; its last one then differs from endRef, so
// findPath reports Partial.
constexpr int kMaxPathPolygons = 2048;
}  // namespace

float NavPath::length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings)
    : mesh(mesh), navQuery(dtAllocNavMeshQuery()), queryFilter(std::make_unique<dtQueryFilter>()),
      bakeSettings(settings) {
    if (dtStatusFailed(navQuery->init(mesh, kQueryNodes))) Log::warning("NavMesh: the path query could not be set up");
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(navQuery);
    dtFreeNavMesh(mesh);
}

int NavMesh::tileCount() const {
    int count = 0;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& m = *mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) ++count;
    }
    return count;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& m = *mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point, float searchExtent) const {
    const float extents[3] = {searchExtent, searchExtent * 2, searchExtent};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(navQuery->findNearestPoly(&point.x, extents, queryFilter.get(), &ref, nearest)) || ref == 0)
        return std::nullopt;
    return Vec3(nearest[0], nearest[1], nearest[2]);
}

std::optional<Vec3> NavMesh::nearestPointWidening(const Vec3& point, float maxExtent) const {
    // With the default limit the extents are 2, 8, 32, 128 and 256. The last is 512 cut to the
    // limit, so the full range is tried before giving up.
    for (float extent = 2.0f;; extent *= 4) {
        if (auto found = nearestPoint(point, std::min(extent, maxExtent))) return found;
        if (extent >= maxExtent) return std::nullopt;
    }
}

NavPath NavMesh::findPath(const Vec3& from, const Vec3& to) const {
    NavPath result;
    const float extents[3] = {2, 4, 2};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    navQuery->findNearestPoly(&from.x, extents, queryFilter.get(), &startRef, start);
    if (startRef == 0) return result;
    auto endPoint = nearestPointWidening(to);
    if (!endPoint) return result;
    // nearestPointWidening returns a position without its polygon, so the snapped point is looked
    // up again, and a small box is enough now.
    navQuery->findNearestPoly(&endPoint->x, extents, queryFilter.get(), &endRef, end);
    if (endRef == 0) return result;

    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    const dtStatus status =
        navQuery->findPath(startRef, endRef, start, end, queryFilter.get(), polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return result;
    float target[3] = {end[0], end[1], end[2]};
    // When the corridor stops short, end lies outside it, so the target becomes the closest point
    // on the last polygon reached.
    if (polygons[polygonCount - 1] != endRef) navQuery->closestPointOnPoly(polygons[polygonCount - 1], end, target, nullptr);

    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    navQuery->findStraightPath(start, target, polygons.data(), polygonCount, corners.data(), nullptr, nullptr,
                               &cornerCount, kMaxPathPolygons);
    for (int i = 0; i < cornerCount; ++i) result.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    // The snapped goal may sit a little off the request, as a baked mesh keeps clear of walls.
    // Radius 0.5 and cell size 0.2 allow less than 1.4 metres; a goal snapped 3 metres away gives
    // Partial even when the search succeeded.
    const bool reachesGoal = polygons[polygonCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
                             glm::distance(*endPoint, to) < bakeSettings.agentRadius + 2 * bakeSettings.cellSize + 0.5f;
    result.status = reachesGoal ? NavPathStatus::Complete : NavPathStatus::Partial;
    return result;
}

}  // namespace ks
