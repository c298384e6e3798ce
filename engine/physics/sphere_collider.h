#pragma once
// SphereCollider: a ball around `center`.
#include "engine/physics/collider.h"

namespace ks {

class SphereCollider : public Collider {
public:
    // Radius in the object's space (scaled by the largest scale axis).
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
};

}  // namespace ks
