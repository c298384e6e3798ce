#pragma once
// Physics-internal: one Bullet collision object and what it stands for. A body's proxy holds a
// compound of every solid collider it owns; a static or trigger collider has a proxy of its own.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace ks {

class Collider;
class RigidBody;
class Joint;
class SceneObject;

struct PhysicsProxy {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // bodies only
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> colliders;  // bodies: one per compound child; others: the one collider
    std::vector<uint64_t> childVersions;
    RigidBody* body = nullptr;     // the body itself, or the body a trigger moves with
    SceneObject* follow = nullptr;  // the object whose transform places the proxy
    btTransform localOffset = btTransform::getIdentity();  // static and trigger: shape pose in follow space
    Vec3 massOffset{0};             // bodies: centre of mass in the object's (scaled) space
    uint64_t syncedVersion = ~0ull;
    int layer = 0;
    int depth = 0;                  // bodies: depth in the object tree, parents written back first
    bool inWorld = false;
    std::vector<Joint*> joints;
    std::vector<PhysicsProxy*> followers;  // bodies: trigger proxies that move with this body

    // The collider of a contact or ray hit on compound child `index` (the first one otherwise).
    Collider* colliderAt(int index) const {
        if (colliders.empty()) return nullptr;
        if (kind == Kind::Body && index >= 0 && static_cast<size_t>(index) < colliders.size()) return colliders[index];
        return colliders.front();
    }
    // True for a body moved by forces (not kinematic).
    bool dynamic() const;
    btRigidBody* rigid() const { return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

// The proxy behind a Bullet object, or nullptr for objects the engine did not create.
inline PhysicsProxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

}  // namespace ks
