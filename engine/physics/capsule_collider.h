#pragma once
// CapsuleCollider: a cylinder with round ends along one local axis.
#include "engine/physics/collider.h"

namespace ks {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    // Full height including both round ends (at least twice the radius).
    float height = 2;
    // The axis the capsule runs along: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
};

}  // namespace ks
