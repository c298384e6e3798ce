/*
 * Builds either a convex hull or a triangle mesh shape from MeshData, which comes from setMesh or
 * is read from the named asset on first need. The triangle mesh shape does not copy its geometry:
 * it reads scaledPositions and triangleIndices through the triangles member, so those must outlive
 * it. Ray hits pass their triangle number to textureCoordAt, which interpolates the uvs of the
 * source mesh at the scale last built.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/mesh_file.h"

namespace ks {

KS_REGISTER_COMPONENT(MeshCollider) {
    describeColliderFields(type);
    type.field("mesh", &MeshCollider::mesh).field("convex", &MeshCollider::convex);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::shared_ptr<const MeshData> value) {
    data = std::move(value);
    // Marks the asset as already tried, so passing null leaves the collider without a mesh instead
    // of loading the asset later.
    loadTried = true;
    refresh();
}

std::shared_ptr<const MeshData> MeshCollider::meshData() {
    if (!data && !loadTried && !mesh.empty()) {
        // Set before loading, so a missing or broken asset is reported once and not at every call.
        loadTried = true;
        const auto file = engine().content().assetFile(mesh.name);
        if (!file) {
            Log::warning("MeshCollider on '" + object().name() + "': no mesh asset named '" + mesh.name + "'");
        } else {
            std::string error;
            if (auto loaded = readMeshFile(*file, error))
                data = std::make_shared<const MeshData>(std::move(*loaded));
            else
                Log::warning("MeshCollider on '" + object().name() + "': mesh '" + mesh.name + "': " + error);
        }
    }
    return data;
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) {
    auto source = meshData();
    if (!source || !source->valid()) {
        if (source) Log::warning("MeshCollider on '" + object().name() + "': the mesh has no valid triangles");
        return nullptr;
    }
    builtScale = scale;
    if (convex || simulationBody()) {
        if (!convex)
            Log::warning("MeshCollider on '" + object().name() +
                         "': a concave mesh cannot move with a body; using its convex hull");
        auto hull = std::make_unique<btConvexHullShape>();
        // The false argument puts off the bounds update, which is then done once for all points.
        for (const Vec3& p : source->positions) hull->addPoint(toBullet(p * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    // The old index array goes first because it points into the buffers refilled below.
    triangles.reset();
    scaledPositions.clear();
    scaledPositions.reserve(source->positions.size() * 3);
    for (const Vec3& p : source->positions) {
        scaledPositions.push_back(p.x * scale.x);
        scaledPositions.push_back(p.y * scale.y);
        scaledPositions.push_back(p.z * scale.z);
    }
    triangleIndices.assign(source->indices.begin(), source->indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangleIndices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangleIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(source->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledPositions.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles = std::make_unique<btTriangleIndexVertexArray>();
    triangles->addIndexedMesh(part, PHY_INTEGER);
    return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
}

Vec2 MeshCollider::textureCoordAt(int triangle, const Vec3& localPoint) const {
    // Hits without a triangle number, and meshes without uvs, give (0, 0).
    if (!data || !data->hasUvs() || triangle < 0 || static_cast<size_t>(triangle) >= data->triangleCount())
        return Vec2(0);
    const uint32_t ia = data->indices[3 * triangle], ib = data->indices[3 * triangle + 1],
                   ic = data->indices[3 * triangle + 2];
    const Vec3 a = data->positions[ia] * builtScale, b = data->positions[ib] * builtScale,
               c = data->positions[ic] * builtScale;
    // Barycentric weights of the point projected onto the triangle's plane.
    const Vec3 e0 = b - a, e1 = c - a, p = localPoint - a;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d20 = glm::dot(p, e0), d21 = glm::dot(p, e1);
    const float denominator = d00 * d11 - d01 * d01;
    // A triangle with almost no area has no usable weights, so its first corner's uv is returned.
    if (std::abs(denominator) < 1e-12f) return data->uvs[ia];
    // Example with a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) and p = (0.25, 0, 0.5): v = 0.25, w
    // = 0.5 and u = 0.25, which add up to 1.
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    const float u = 1 - v - w;
    return data->uvs[ia] * u + data->uvs[ib] * v + data->uvs[ic] * w;
}

}  // namespace ks
