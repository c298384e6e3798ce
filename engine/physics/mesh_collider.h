#pragma once
// MeshCollider: a triangle mesh from an asset or set in code. A concave mesh is static only and
// keeps its texture coordinates for ray casts; `convex` builds a hull that may move with a body.
#include <memory>
#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/physics/collider.h"

class btTriangleIndexVertexArray;

namespace ks {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // The mesh asset (.json or .obj); used when no mesh was set in code.
    AssetRef mesh;
    // Builds a convex hull instead of the triangle mesh.
    bool convex = false;

    // Uses a mesh built in code (takes effect at once if the collider is registered).
    void setMesh(std::shared_ptr<const MeshData> data);
    // The mesh in use (loading the asset on first use), or nullptr when there is none.
    std::shared_ptr<const MeshData> meshData();

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
    Vec2 textureCoordAt(int triangle, const Vec3& localPoint) const override;
    bool staticOnly() const override { return !convex; }

private:
    std::shared_ptr<const MeshData> data;
    bool loadTried = false;
    // Bullet reads the triangles from these arrays for as long as the shape lives.
    std::vector<float> scaledPositions;
    std::vector<int> triangleIndices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    Vec3 builtScale{1};
};

}  // namespace ks
