/*
 * Turns a row-major grid of heights into a Bullet heightfield shape and answers height and texture
 * lookups on it. createShape scales the samples into builtHeights, which the shape reads in place,
 * and records offset and builtScale; textureCoordAt relies on both to map a hit back onto the
 * grid. heightAt instead works from the unscaled heights and needs no shape.
 */
#include "engine/physics/height_field_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"

namespace ks {

KS_REGISTER_COMPONENT(HeightFieldCollider) {
    describeColliderFields(type);
    type.field("samplesX", &HeightFieldCollider::samplesX)
        .field("samplesZ", &HeightFieldCollider::samplesZ)
        .field("cellSize", &HeightFieldCollider::cellSize)
        .field("heights", &HeightFieldCollider::heights);
}

HeightFieldCollider::~HeightFieldCollider() = default;

void HeightFieldCollider::setHeights(int countX, int countZ, std::vector<float> values, float cell) {
    samplesX = countX;
    samplesZ = countZ;
    heights = std::move(values);
    cellSize = cell;
    refresh();
}

float HeightFieldCollider::heightAt(float x, float z) const {
    if (samplesX < 2 || samplesZ < 2 || heights.size() != static_cast<size_t>(samplesX * samplesZ) || cellSize <= 0)
        return 0;
    const float gx = x / cellSize, gz = z / cellSize;
    if (gx < 0 || gz < 0 || gx > samplesX - 1 || gz > samplesZ - 1) return 0;
    // A point on the far edge uses the last cell, so x0 + 1 stays inside the grid: with 3 samples,
    // gx = 2 gives x0 = 1 and fx = 1, which picks sample 2.
    const int x0 = std::min(static_cast<int>(gx), samplesX - 2), z0 = std::min(static_cast<int>(gz), samplesZ - 2);
    const float fx = gx - x0, fz = gz - z0;
    auto h = [&](int i, int k) { return heights[k * samplesX + i]; };
    const float top = h(x0, z0) * (1 - fx) + h(x0 + 1, z0) * fx;
    const float bottom = h(x0, z0 + 1) * (1 - fx) + h(x0 + 1, z0 + 1) * fx;
    return top * (1 - fz) + bottom * fz;
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::createShape(const Vec3& scale) {
    if (samplesX < 2 || samplesZ < 2 || cellSize <= 0 ||
        heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
        Log::warning("HeightFieldCollider on '" + object().name() + "': needs samplesX * samplesZ heights (" +
                     std::to_string(samplesX) + " x " + std::to_string(samplesZ) + ", got " +
                     std::to_string(heights.size()) + ") and a positive cell size");
        return nullptr;
    }
    builtScale = scale;
    // The shape keeps a pointer to this buffer, so builtHeights must not be resized or freed while
    // the shape lives.
    builtHeights.resize(heights.size());
    for (size_t i = 0; i < heights.size(); ++i) builtHeights[i] = heights[i] * scale.y;
    const auto [low, high] = std::minmax_element(builtHeights.begin(), builtHeights.end());
    float minimum = *low, maximum = *high;
    // Flat terrain would give bounds of no height, so the range is widened to 0.001.
    if (maximum - minimum < 1e-3f) maximum = minimum + 1e-3f;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(samplesX, samplesZ, builtHeights.data(), minimum,
                                                             maximum, 1, false);
    // Y stays at 1 because scale.y is already in builtHeights.
    shape->setLocalScaling(btVector3(cellSize * scale.x, 1, cellSize * scale.z));
    // Bullet centres the grid on its bounds; this puts sample (0, 0) at the object's origin.
    offset = Vec3((samplesX - 1) * cellSize * scale.x * 0.5f, (minimum + maximum) * 0.5f,
                  (samplesZ - 1) * cellSize * scale.z * 0.5f);
    return shape;
}

Vec2 HeightFieldCollider::textureCoordAt(int, const Vec3& localPoint) const {
    // Hit points are relative to the shape's centre; adding offset measures them from sample (0,
    // 0) instead.
    const Vec3 corner = localPoint + offset;
    const float width = (samplesX - 1) * cellSize * builtScale.x, depth = (samplesZ - 1) * cellSize * builtScale.z;
    if (width <= 0 || depth <= 0) return Vec2(0);
    return Vec2(std::clamp(corner.x / width, 0.0f, 1.0f), std::clamp(corner.z / depth, 0.0f, 1.0f));
}

}  // namespace ks
