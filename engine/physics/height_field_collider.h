#pragma once
// HeightFieldCollider: static terrain from a grid of heights. The grid's corner (0, 0) sits at
// the object's origin and it extends along +X and +Z; ray hits report texture coordinates 0..1
// across the grid.
#include <vector>

#include "engine/physics/collider.h"

namespace ks {

class HeightFieldCollider : public Collider {
public:
    ~HeightFieldCollider() override;

    // Number of samples along X and along Z (at least 2 each).
    int samplesX = 2;
    int samplesZ = 2;
    // Distance between neighbouring samples.
    float cellSize = 1;
    // Heights, row by row: heights[z * samplesX + x].
    std::vector<float> heights;

    // Replaces the grid and rebuilds the shape.
    void setHeights(int countX, int countZ, std::vector<float> values, float cell);
    // The interpolated height at a point of the grid's local X/Z (0 outside).
    float heightAt(float x, float z) const;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
    Vec2 textureCoordAt(int triangle, const Vec3& localPoint) const override;
    bool staticOnly() const override { return true; }
    // The offset of the Bullet shape's centre from the object's origin (physics-internal).
    Vec3 shapeOffset() const { return offset; }

private:
    std::vector<float> builtHeights;
    Vec3 offset{0};
    Vec3 builtScale{1};
};

}  // namespace ks
