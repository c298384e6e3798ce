#pragma once
// MeshData: plain triangle-mesh data shared by the renderer and the physics mesh colliders, so
// the road that is drawn is the road that is driven on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

// Front faces wind clockwise seen from outside in our left-handed frame, so the outward normal is
// normalize(cross(b - a, c - a)).

namespace ks {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;    // one per position, or empty
    std::vector<Vec2> uvs;        // one per position, or empty
    std::vector<uint32_t> indices;  // three per triangle, clockwise seen from outside
    std::vector<Color> colors;    // one per position, or empty (white)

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
};

using MeshDataPtr = std::shared_ptr<const MeshData>;

}  // namespace ks
