#pragma once
// BoxCollider: an axis-aligned box in its object's space.
#include "engine/physics/collider.h"

namespace ks {

class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's space.
    Vec3 size{1, 1, 1};

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
};

}  // namespace ks
