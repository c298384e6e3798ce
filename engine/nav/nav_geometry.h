#pragma once
// NavGeometry: world-space triangles collected for a bake, each marked walkable or blocking.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace ks {

class NavGeometry {
public:
    // --- filling
    // Adds every triangle of a mesh moved by a local-to-world matrix; blocking triangles take
    // up space but agents never stand on them. Triangles with bad indices are skipped.
    void addMesh(const MeshData& mesh, const Mat4& localToWorld, bool walkable);
    // Adds one triangle in world space.
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable);
    // Forgets every triangle.
    void clear();

    // --- reading
    // True when no triangle was added.
    bool empty() const { return walkableFlags.empty(); }
    // Number of triangles.
    size_t triangleCount() const { return walkableFlags.size(); }
    // x, y, z of every vertex, three vertices per triangle (Recast's layout).
    const std::vector<float>& vertices() const { return coordinates; }
    // Whether each triangle is walkable.
    const std::vector<uint8_t>& walkable() const { return walkableFlags; }
    // The smallest box around every vertex (zero for empty geometry).
    void bounds(Vec3& minimum, Vec3& maximum) const;
    // A hash of the triangles and their flags, for the bake cache.
    uint64_t hash() const;

private:
    std::vector<float> coordinates;
    std::vector<uint8_t> walkableFlags;
    Vec3 lowest{0}, highest{0};
};

}  // namespace ks
