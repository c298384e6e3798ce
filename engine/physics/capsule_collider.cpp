/*
 * Builds a Bullet capsule along the chosen axis, folding the object's scale into its radius and
 * length.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"

namespace ks {

KS_REGISTER_COMPONENT(CapsuleCollider) {
    describeColliderFields(type);
    type.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Log::warning("CapsuleCollider on '" + object().name() + "': direction " + std::to_string(direction) +
                     " is not 0, 1 or 2; using Y");
        axis = 1;
    }
    const Vec3 s = glm::abs(scale);
    const float along = s[axis];
    // The cross-section has to stay round, so the larger scale of the two other axes applies to
    // the radius.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(0.001f, radius * across);
    // Bullet's height leaves out the round ends: height 2 and radius 0.5 at scale 1 give 1. Too
    // short a height clamps to 0, a sphere.
    const float cylinder = std::max(0.0f, height * along - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace ks
