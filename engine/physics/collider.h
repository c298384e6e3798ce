#pragma once
// Collider: the base of every collision shape. A collider belongs to the nearest enabled
// RigidBody on its object or above it (its shapes then move with that body); without one it is
// static geometry. A trigger collider reports overlaps and never pushes anything.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/collision.h"

class btCollisionShape;

namespace ks {

class PhysicsWorld;
class RigidBody;
struct PhysicsProxy;

class Collider : public Component {
public:
    ~Collider() override;

    // --- settings
    // Friction coefficient (Bullet multiplies the two sides' values).
    float friction = 0.6f;
    // Restitution 0..1 (multiplied with the other side's).
    float bounciness = 0;
    // Offset of the shape from the object's origin, in the object's space.
    Vec3 center{0};

    // True when the collider only reports overlaps.
    bool isTrigger() const { return trigger; }
    // Makes the collider a trigger or a solid; contacts are re-checked from the next step.
    void setIsTrigger(bool value);
    // Rebuilds the shape after its settings (size, radius, mesh, center) changed at run time.
    void refresh();

    // --- where it belongs
    // The body this collider moves with, or nullptr for static geometry.
    RigidBody* attachedRigidbody() const;
    // The world-space bounds of the shape as the simulation sees it (zero before registration).
    void worldBounds(Vec3& minimum, Vec3& maximum) const;

    // --- hooks
    void onEnable() override;
    void onDisable() override;

    // Physics-internal: the body the simulation placed this collider in, or nullptr.
    RigidBody* simulationBody() const { return registeredBody; }
    // Physics-internal: builds the Bullet shape in the collider's own space, scaled by `scale`.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) = 0;
    // Physics-internal: the texture coordinate of a hit on triangle `triangle` at a local point.
    virtual Vec2 textureCoordAt(int triangle, const Vec3& localPoint) const { return Vec2(0); }
    // Physics-internal: true when this shape can only be static (concave meshes, height fields).
    virtual bool staticOnly() const { return false; }

    struct Internal;

private:
    friend class PhysicsWorld;
    friend struct Internal;
    bool trigger = false;
    PhysicsProxy* proxy = nullptr;  // where the shape lives in the simulation
    int childIndex = -1;            // index in the proxy's compound shape
    RigidBody* registeredBody = nullptr;
    uint64_t syncedVersion = ~0ull;
};

// Registers the fields every collider shares; call from each collider's registration block.
template <class T>
void describeColliderFields(TypeBuilder<T>& type) {
    type.field("friction", &T::friction)
        .field("bounciness", &T::bounciness)
        .field("center", &T::center)
        .property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
}

}  // namespace ks
