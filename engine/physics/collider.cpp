/*
 * Connects a collider component to the PhysicsWorld service, which is told when the collider is
 * enabled, disabled or changed while active. The queries read the simulation state held in proxy,
 * childIndex and registeredBody. Without that state the body lookup falls back to the object
 * hierarchy and the bounds come out as zero.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ks {

SceneObject* Collision::root() const { return object ? &object->root() : nullptr; }

Collider::~Collider() = default;

void Collider::onEnable() { engine().service<PhysicsWorld>().colliderEnabled(*this); }

void Collider::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->colliderDisabled(*this);
}

void Collider::setIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    refresh();
}

void Collider::refresh() {
    // An inactive collider is not reported, so setIsTrigger on one only stores the flag.
    if (!isActiveAndEnabled()) return;
    if (auto* world = engine().findService<PhysicsWorld>()) world->colliderChanged(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    // The simulation's own answer wins; otherwise the nearest active body on this object or a
    // parent is taken, passing over disabled ones.
    if (registeredBody) return registeredBody;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* body = o->getComponent<RigidBody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::worldBounds(Vec3& minimum, Vec3& maximum) const {
    minimum = maximum = Vec3(0);
    if (!proxy || !proxy->object) return;
    btVector3 low, high;
    if (proxy->kind == PhysicsProxy::Kind::Body) {
        if (childIndex < 0 || childIndex >= proxy->compound->getNumChildShapes()) return;
        // Inside a compound the shape's world pose is the body's pose times the child's local
        // pose.
        const btTransform pose = proxy->object->getWorldTransform() * proxy->compound->getChildTransform(childIndex);
        proxy->compound->getChildShape(childIndex)->getAabb(pose, low, high);
    } else {
        proxy->object->getCollisionShape()->getAabb(proxy->object->getWorldTransform(), low, high);
    }
    minimum = fromBullet(low);
    maximum = fromBullet(high);
}

}  // namespace ks
