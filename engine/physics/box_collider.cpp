/*
 * Turns a box's edge lengths and its object's scale into a Bullet box.
 */
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"

namespace ks {

KS_REGISTER_COMPONENT(BoxCollider) {
    describeColliderFields(type);
    type.field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) {
    // btBoxShape takes half extents: size 2 at scale -3 gives 3, and a zero edge becomes 0.001.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(0.001f));
    return std::make_unique<btBoxShape>(toBullet(half));
}

}  // namespace ks
