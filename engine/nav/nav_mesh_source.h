#pragma once
// NavMeshSource: marks an object's geometry for navigation baking. The triangles come from a
// mesh handed over in code (the track generator's road and terrain) or from a box; they are
// walkable, or, with `walkable` off, solid obstacles agents go around.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/mesh_data.h"
#include "engine/core/registry.h"
#include "engine/nav/nav_geometry.h"

namespace ks {

enum class NavSourceShape { Mesh, Box };

class NavMeshSource : public Component {
public:
    NavSourceShape shape = NavSourceShape::Mesh;
    Vec3 size{1, 1, 1};    // full size of the box, in the object's local space
    Vec3 center{0, 0, 0};  // centre of the box, in the object's local space
    bool walkable = true;  // false: the triangles only block

    // --- geometry
    // Uses a mesh (local space of this object) for the Mesh shape.
    void setMesh(MeshDataPtr mesh) { meshData = std::move(mesh); }
    // The mesh given, or nullptr.
    const MeshDataPtr& mesh() const { return meshData; }
    // Adds this source's triangles in world space; false when it has none to give.
    bool collect(NavGeometry& geometry) const;

private:
    MeshDataPtr meshData;
};

}  // namespace ks

KS_ENUM(ks::NavSourceShape, {ks::NavSourceShape::Mesh, "Mesh"}, {ks::NavSourceShape::Box, "Box"});
