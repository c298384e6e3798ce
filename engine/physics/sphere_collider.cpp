/*
 * Registers a ball collider and builds its Bullet sphere, with a small minimum radius so that zero
 * scale still gives a shape.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace ks {

KS_REGISTER_COMPONENT(SphereCollider) {
    describeColliderFields(type);
    type.field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) {
    // Absolute values let mirrored axes count: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vec3 s = glm::abs(scale);
    const float largest = std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(0.001f, radius * largest));
}

}  // namespace ks
