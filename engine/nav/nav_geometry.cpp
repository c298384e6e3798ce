/*
 * Flattens meshes into one list of world-space triangles and keeps their bounding box current as
 * they arrive. addMesh checks and transforms the corners, then leaves storing to addTriangle. Nine
 * floats in coordinates belong to one entry in walkableFlags, so both must grow and be cleared
 * together.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/nav/nav_hash.h"

namespace ks {

void NavGeometry::addMesh(const MeshData& mesh, const Mat4& localToWorld, bool walkable) {
    const size_t vertexCount = mesh.positions.size();
    size_t skipped = 0;
    // Testing i + 2 leaves out an incomplete last group and copes with an empty list; seven
    // indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) {
            ++skipped;
            continue;
        }
        auto world = [&](uint32_t index) { return Vec3(localToWorld * glm::vec4(mesh.positions[index], 1.0f)); };
        addTriangle(world(ia), world(ib), world(ic), walkable);
    }
    if (skipped > 0) Log::warningf("NavGeometry: skipped ", skipped, " triangles with indices past the vertex list");
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable) {
    for (const Vec3& v : {a, b, c}) {
        if (coordinates.empty()) {
            // The first vertex seeds the box, since growing it from zero would pull the origin
            // into the bounds of distant geometry.
            lowest = highest = v;
        }
        lowest = glm::min(lowest, v);
        highest = glm::max(highest, v);
        coordinates.insert(coordinates.end(), {v.x, v.y, v.z});
    }
    walkableFlags.push_back(walkable ? 1 : 0);
}

void NavGeometry::clear() {
    coordinates.clear();
    walkableFlags.clear();
    lowest = highest = Vec3(0);
}

void NavGeometry::bounds(Vec3& minimum, Vec3& maximum) const {
    minimum = lowest;
    maximum = highest;
}

uint64_t NavGeometry::hash() const {
    uint64_t h = nav::hashBytes(nav::kHashSeed, coordinates.data(), coordinates.size() * sizeof(float));
    return nav::hashBytes(h, walkableFlags.data(), walkableFlags.size());
}

}  // namespace ks
