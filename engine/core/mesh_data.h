#pragma once
// MeshData: plain triangle-mesh data shared by the renderer (drawing) and physics (mesh colliders,
// ray-cast texture coordinates). Triangles are index triples; uvs, normals and colors, when
// present, have one entry per position.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace ks {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<Color> colors;

    // Number of whole triangles described by the indices.
    size_t triangleCount() const { return indices.size() / 3; }
    // True when there is at least one triangle and every index points at a position.
    bool valid() const {
        if (indices.empty() || indices.size() % 3 != 0) return false;
        for (uint32_t i : indices)
            if (i >= positions.size()) return false;
        return true;
    }
    // True when every position has a texture coordinate.
    bool hasUvs() const { return !positions.empty() && uvs.size() == positions.size(); }
    // Adds a vertex and returns its index.
    uint32_t addVertex(const Vec3& position, const Vec2& uv = Vec2(0), const Vec3& normal = Vec3(0, 1, 0)) {
        positions.push_back(position);
        uvs.push_back(uv);
        normals.push_back(normal);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Adds one triangle by vertex indices.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Adds a quad a-b-c-d as two triangles (a, b, c) and (a, c, d).
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }
};

}  // namespace ks
