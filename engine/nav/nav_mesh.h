#pragma once
// NavMesh: one baked navigation mesh (Detour tiles) with the queries agents and game code ask
// of it. Shared by the bake cache, the surface that baked it and the crowd that walks on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ks {

// What a path search found.
enum class NavPathStatus {
    Complete,  // the path ends at the requested point
    Partial,   // the point cannot be reached; the path ends at the closest reachable place
    Invalid,   // no path (start or end off the mesh)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;  // the straight path from start to end, both included
    // Length along the corners, metres.
    float length() const;
};

class NavMesh {
public:
    // Takes ownership of a Detour mesh whose tiles are already added.
    NavMesh(dtNavMesh* mesh, const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // --- facts
    // The settings it was baked with.
    const NavMeshSettings& settings() const { return bakeSettings; }
    // Number of tiles that hold polygons.
    int tileCount() const;
    // Number of polygons over all tiles.
    int polygonCount() const;

    // --- queries (main thread)
    // The closest point on the mesh within `searchExtent` metres sideways (and twice that
    // vertically) of the point; nullopt when there is none.
    std::optional<Vec3> nearestPoint(const Vec3& point, float searchExtent = 2.0f) const;
    // Like nearestPoint, widening the search step by step up to `maxExtent` metres.
    std::optional<Vec3> nearestPointWidening(const Vec3& point, float maxExtent = 256.0f) const;
    // The path from one point to another along the mesh.
    NavPath findPath(const Vec3& from, const Vec3& to) const;

    // --- for the crowd and the cache
    // The Detour mesh (owned by this object).
    dtNavMesh& detourMesh() const { return *mesh; }
    // The Detour query bound to this mesh.
    dtNavMeshQuery& query() const { return *navQuery; }
    // The filter that accepts every walkable polygon.
    const dtQueryFilter& filter() const { return *queryFilter; }

private:
    dtNavMesh* mesh;
    dtNavMeshQuery* navQuery;
    std::unique_ptr<dtQueryFilter> queryFilter;
    NavMeshSettings bakeSettings;
};

using NavMeshPtr = std::shared_ptr<const NavMesh>;

}  // namespace ks
