/*
 * Ties one rigid body to another, or to Bullet's fixed body, through a six-axis spring constraint
 * whose axes the subclass sets in configure. Enabling only announces the joint to PhysicsWorld,
 * which calls createConstraint once the bodies exist there; releaseConstraint undoes it. The joint
 * owns the constraint while the Bullet world keeps a bare pointer, so it has to be removed from
 * that world before it is reset.
 */
#include "engine/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ks {

// Defined here because the header only forward-declares the constraint type that unique_ptr must
// delete.
Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::onEnable() { engine().service<PhysicsWorld>().jointEnabled(*this); }

void Joint::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->jointDisabled(*this);
}

Vec3 Joint::worldAnchor() const { return object().transform().transformPoint(anchor); }

Vec3 Joint::worldAxis() const {
    const float length = glm::length(axis);
    return object().transform().rotation() * (length > 1e-6f ? axis / length : Vec3(1, 0, 0));
}

namespace {
// The joint frame's rotation in the object's space: X along the axis, Y along the secondary axis.
Quat frameRotation(const Vec3& axis, const Vec3& secondary) {
    Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
    Vec3 y = secondary - x * glm::dot(secondary, x);
    // When secondary is parallel to the axis, Y comes from another base vector: for x = (0, 1, 0),
    // x.y is not below 0.9, so y becomes (1, 0, 0).
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}
}  // namespace

void Joint::createConstraint(btDiscreteDynamicsWorld& world, PhysicsProxy& own, PhysicsProxy* connected) {
    releaseConstraint(world);
    btRigidBody* ownRigid = own.rigid();
    const Transform& t = object().transform();
    // The frame in this body's Bullet space (whose origin is the centre of mass).
    const Vec3 anchorLocal = anchor * t.lossyScale() - own.massOffset;
    const btTransform frameInOwn = toBullet(anchorLocal, frameRotation(axis, secondaryAxis));
    const btTransform frameWorld = ownRigid->getWorldTransform() * frameInOwn;
    btRigidBody* base = connected ? connected->rigid() : &btTypedConstraint::getFixedBody();
    // Both frames describe the same world pose at this moment, so the current placement becomes
    // the joint's zero position.
    const btTransform frameInBase = connected ? base->getWorldTransform().inverse() * frameWorld : frameWorld;
    // This body is Bullet's body B, so angles and drives read as this body relative to the other.
    constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*base, *ownRigid, frameInBase, frameInOwn);
    constraint->setUserConstraintPtr(this);
    if (solverIterations > 0) constraint->setOverrideNumSolverIterations(solverIterations);
    configure(*constraint);
    world.addConstraint(constraint.get(), !enableCollision);
    constraintWorld = &world;
    ownBody = getComponent<RigidBody>();
    ownRigid->activate(true);
    if (connected) base->activate(true);
    // Pairs formed before the joint existed are filtered again.
    for (btCollisionObject* o : {static_cast<btCollisionObject*>(ownRigid), static_cast<btCollisionObject*>(base)})
        if (o->getBroadphaseHandle())
            world.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), world.getDispatcher());
    if (connected && base->getBroadphaseHandle() && ownRigid->getBroadphaseHandle())
        world.getPairCache()->removeOverlappingPair(ownRigid->getBroadphaseHandle(), base->getBroadphaseHandle(),
                                                    world.getDispatcher());
}

void Joint::releaseConstraint(btDiscreteDynamicsWorld& world) {
    if (!constraint) return;
    world.removeConstraint(constraint.get());
    constraint->getRigidBodyA().activate(true);
    constraint->getRigidBodyB().activate(true);
    constraint.reset();
    constraintWorld = nullptr;
}

void Joint::reconfigure() {
    if (!constraint) return;
    configure(*constraint);
    // Both bodies are woken, since a sleeping pair would not respond to the new settings.
    constraint->getRigidBodyA().activate(true);
    constraint->getRigidBodyB().activate(true);
}

float Joint::relativeAngle() const {
    if (!constraint) return 0;
    // getAngle returns a stored value, so the transforms are recalculated first; the sign is
    // flipped to give this body's turn rather than Bullet's.
    constraint->calculateTransforms();
    return -glm::degrees(constraint->getAngle(0));
}

float Joint::relativeAngularSpeed() const {
    if (!constraint) return 0;
    const btVector3 spin = constraint->getRigidBodyB().getAngularVelocity() - constraint->getRigidBodyA().getAngularVelocity();
    // Column 0 of frame B is the joint's X axis in this body's space; the dot product keeps only
    // the spin about it.
    const btVector3 axisWorld = constraint->getRigidBodyB().getWorldTransform().getBasis() *
                                constraint->getFrameOffsetB().getBasis().getColumn(0);
    return glm::degrees(spin.dot(axisWorld));
}

}  // namespace ks
