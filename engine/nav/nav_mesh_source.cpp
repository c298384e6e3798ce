/*
 * Turns a component's box or mesh into world-space triangles for a bake. collect picks the shape:
 * addBox generates a box, a mesh is passed on with the object's transform, and both carry the
 * walkable flag along.
 */
#include "engine/nav/nav_mesh_source.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace ks {

KS_REGISTER_COMPONENT(NavMeshSource) {
    type.field("shape", &NavMeshSource::shape)
        .field("size", &NavMeshSource::size)
        .field("center", &NavMeshSource::center)
        .field("walkable", &NavMeshSource::walkable);
}

namespace {

// Twelve triangles of a box, each face wound so that cross(b - a, c - a) points outwards.
void addBox(NavGeometry& geometry, const Mat4& toWorld, const Vec3& center, const Vec3& size, bool walkable) {
    // A negative size would swap opposite faces and leave them wound inwards, so the sign is
    // dropped.
    const Vec3 half = glm::abs(size) * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    auto world = [&](const Vec3& local) { return Vec3(toWorld * glm::vec4(center + local, 1.0f)); };
    for (const Vec3& n : normals) {
        // u must not be parallel to n, or the cross product vanishes. On the top face, n = (0, 1,
        // 0) and u = (0, 0, 1) give v = (1, 0, 0), and u x v is n again, so p0, p1, p2 wind
        // outwards.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * half, du = u * half, dv = v * half;
        const Vec3 p0 = world(c - du - dv), p1 = world(c + du - dv), p2 = world(c + du + dv), p3 = world(c - du + dv);
        geometry.addTriangle(p0, p1, p2, walkable);
        geometry.addTriangle(p0, p2, p3, walkable);
    }
}

}  // namespace

bool NavMeshSource::collect(NavGeometry& geometry) const {
    const Mat4& toWorld = transform().localToWorld();
    if (shape == NavSourceShape::Box) {
        addBox(geometry, toWorld, center, size, walkable);
        return true;
    }
    // A box has returned by now, so only the Mesh shape needs mesh data.
    if (!meshData || meshData->indices.size() < 3) {
        Log::warningf("NavMeshSource on ", object().name(), ": no mesh to bake");
        return false;
    }
    geometry.addMesh(*meshData, toWorld, walkable);
    return true;
}

}  // namespace ks
