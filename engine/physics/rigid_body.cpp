/*
 * Keeps a body's settings in plain fields and copies them into a Bullet rigid body while one
 * exists. Most setters store their value first and then run applySettings, which does nothing
 * without a Bullet body, so a component can be configured before the world builds it. Velocities
 * follow the same split: Bullet holds them for a live body, the initial fields otherwise. Forces
 * never reach Bullet here; they only add up in the pending fields until a physics step.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"

namespace ks {

// Properties go through the setters, so a value set by name gets the same clamping and reaches a
// live body just like a direct call.
KS_REGISTER_COMPONENT(RigidBody) {
    type.property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("drag", &RigidBody::drag, &RigidBody::setDrag)
        .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
        .property("maxAngularVelocity", &RigidBody::maxAngularVelocity, &RigidBody::setMaxAngularVelocity)
        .property("centerOfMass", &RigidBody::centerOfMass, &RigidBody::setCenterOfMass)
        .op("WakeUp", &RigidBody::wakeUp)
        .op("Sleep", &RigidBody::sleep);
}

RigidBody::~RigidBody() = default;

// Null while no proxy is attached, so test the result before use.
btRigidBody* RigidBody::bulletBody() const { return proxy ? proxy->rigid() : nullptr; }

void RigidBody::onCreate() {}

void RigidBody::onEnable() { engine().service<PhysicsWorld>().bodyEnabled(*this); }

// Velocities are saved before bodyDisabled, while the getters can still read the Bullet body; the
// saved values are what the getters return once the proxy is gone.
void RigidBody::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) {
        initialVelocity = velocity();
        initialAngularVelocity = angularVelocity();
        world->bodyDisabled(*this);
    }
}

// Rewrites the whole Bullet state from the fields, so any setter can call it. Mass must come
// before gravity, because Bullet's setGravity turns the acceleration into a force using the
// current mass.
void RigidBody::applySettings() {
    btRigidBody* rigid = bulletBody();
    if (!rigid) return;
    btVector3 inertia(0, 0, 0);
    // Read before setMassProps, which marks a massless body as static; writing these earlier flags
    // back drops a mark added by that call.
    int flags = rigid->getCollisionFlags();
    if (kinematic) {
        rigid->setMassProps(0, inertia);
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must not fall asleep, or its moves would stop affecting what it
        // touches.
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // An empty compound gives no inertia, so a solid ball is assumed: 2/5 × mass × 0.5² is 0.1
        // × mass, or 1 kg·m² per axis for 10 kg.
        if (proxy->compound->getNumChildShapes() > 0) proxy->compound->calculateLocalInertia(bodyMass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * bodyMass);  // a ball of half a metre
        rigid->setMassProps(bodyMass, inertia);
        rigid->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet ignores setActivationState and activate while deactivation is disabled, so a body
        // that was kinematic has to be forced out of that state before it can sleep again.
        if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    }
    // setMassProps changes only the local inertia; this refreshes the world tensor that addTorque
    // reads.
    rigid->updateInertiaTensor();
    // Bullet multiplies velocity by (1 - damping) to the power of the time step, so this
    // conversion gives exponential decay at any step length. Drag 0.5 becomes damping 0.393,
    // leaving about 61% of the speed after one second.
    rigid->setDamping(1 - std::exp(-std::max(0.0f, linearDrag)), 1 - std::exp(-std::max(0.0f, rotationalDrag)));
    rigid->setSleepingThresholds(0.1f, 0.1f);
    const Vec3 gravity = engine().service<PhysicsWorld>().gravity();
    // The flag keeps Bullet from overwriting the body's own gravity with the world's when the body
    // is added or world gravity changes.
    if (gravityOn) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(toBullet(gravity));
    } else {
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    auto axis = [&](int bit) { return (frozen & bit) ? 0.0f : 1.0f; };
    rigid->setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    rigid->setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
}

// --- settings

void RigidBody::setMass(float kilograms) {
    // Bullet takes zero mass to mean an immovable body, so the mass is kept above it.
    bodyMass = std::max(0.001f, kilograms);
    applySettings();
}

void RigidBody::setDrag(float value) {
    linearDrag = std::max(0.0f, value);
    applySettings();
}

void RigidBody::setAngularDrag(float value) {
    rotationalDrag = std::max(0.0f, value);
    applySettings();
}

void RigidBody::setUseGravity(bool value) {
    gravityOn = value;
    applySettings();
}

// Only stored: a live body's spin is not touched here, and setAngularVelocity reads the limit on
// its next call.
void RigidBody::setMaxAngularVelocity(float radiansPerSecond) { maxSpin = std::max(0.0f, radiansPerSecond); }

// Bullet places a body's origin at its centre of mass, so a live body cannot simply be given a new
// number; the world is told that the body changed.
void RigidBody::setCenterOfMass(const Vec3& local) {
    massCenter = local;
    if (auto* world = proxy ? engine().findService<PhysicsWorld>() : nullptr) world->bodyChanged(*this);
}

Vec3 RigidBody::worldCenterOfMass() const { return object().transform().transformPoint(massCenter); }

// Motion and forces gathered under the old mode are dropped so none leak into the new one. The
// kinematic field is set first because applySettings branches on it.
void RigidBody::setKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    initialVelocity = initialAngularVelocity = Vec3(0);
    pendingForce = pendingTorque = pendingImpulse = pendingAngularImpulse = Vec3(0);
    hasKinematicTarget = false;
    if (btRigidBody* rigid = bulletBody()) {
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->clearForces();
        applySettings();
        // Bullet derives a kinematic body's velocity from the gap between these two poses; making
        // them equal avoids a false velocity at the switch.
        rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
        engine().service<PhysicsWorld>().bodyChanged(*this);
    }
}

void RigidBody::movePosition(const Vec3& position) {
    // The first call of a step fills in the other half of the target from the current transform,
    // so movePosition and moveRotation work alone or together, in either order.
    if (!hasKinematicTarget) kinematicRotation = object().transform().rotation();
    kinematicPosition = position;
    hasKinematicTarget = true;
}

void RigidBody::moveRotation(const Quat& rotation) {
    if (!hasKinematicTarget) kinematicPosition = object().transform().position();
    kinematicRotation = rotation;
    hasKinematicTarget = true;
}

void RigidBody::setConstraints(int flags) {
    frozen = flags & kFreezeAll;
    applySettings();
    // Freezing also stops what is already moving along the frozen axes.
    auto keep = [&](int bit) { return (frozen & bit) ? 0.0f : 1.0f; };
    const Vec3 linear(keep(kFreezePositionX), keep(kFreezePositionY), keep(kFreezePositionZ));
    const Vec3 angular(keep(kFreezeRotationX), keep(kFreezeRotationY), keep(kFreezeRotationZ));
    // With only Y frozen the factor is (1, 0, 1), so a velocity of (3, -2, 1) becomes (3, 0, 1).
    setVelocity(velocity() * linear);
    setAngularVelocity(angularVelocity() * angular);
}

// --- velocity

Vec3 RigidBody::velocity() const {
    if (btRigidBody* rigid = bulletBody()) return fromBullet(rigid->getLinearVelocity());
    return initialVelocity;
}

// Ignored for kinematic bodies. A nonzero value wakes the body, since Bullet would not move a
// sleeping one; zero leaves its sleep state alone.
void RigidBody::setVelocity(const Vec3& value) {
    if (btRigidBody* rigid = bulletBody()) {
        if (kinematic) return;
        rigid->setLinearVelocity(toBullet(value));
        if (value != Vec3(0)) rigid->activate(true);
    } else if (!kinematic) {
        initialVelocity = value;
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* rigid = bulletBody()) return fromBullet(rigid->getAngularVelocity());
    return initialAngularVelocity;
}

void RigidBody::setAngularVelocity(const Vec3& value) {
    Vec3 limited = value;
    const float length = glm::length(value);
    // Scaling the whole vector keeps the spin axis: 14 rad/s with a limit of 7 is halved on each
    // component.
    if (length > maxSpin && length > 0) limited *= maxSpin / length;
    if (btRigidBody* rigid = bulletBody()) {
        if (kinematic) return;
        rigid->setAngularVelocity(toBullet(limited));
        if (limited != Vec3(0)) rigid->activate(true);
    } else if (!kinematic) {
        initialAngularVelocity = limited;
    }
}

Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
    // A spin of (0, 2, 0) at an arm of (1, 0, 0) adds (0, 0, -2) to the linear velocity.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// --- forces

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (kinematic) return;
    // Only forces and impulses are stored, so mass-free modes are multiplied by the mass at the
    // time of the call: a VelocityChange of 2 m/s on 4 kg adds an impulse of 8.
    switch (mode) {
        case ForceMode::Force: pendingForce += force; break;
        case ForceMode::Acceleration: pendingForce += force * bodyMass; break;
        case ForceMode::Impulse: pendingImpulse += force; break;
        case ForceMode::VelocityChange: pendingImpulse += force * bodyMass; break;
    }
}

void RigidBody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    // The rotation is applied now; turning the body before the step does not redirect the force.
    addForce(object().transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (kinematic) return;
    addForce(force, mode);
    const Vec3 arm = worldPoint - worldCenterOfMass();
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // The torque goes straight into the pending sums, because addTorque would scale mass-free
    // modes by inertia instead of mass. For 2 kg, an Acceleration of (0, 0, 3) at arm (1, 0, 0)
    // gives torque (0, -6, 0).
    const Vec3 torque = glm::cross(arm, massless ? force * bodyMass : force);
    if (instant) pendingAngularImpulse += torque;
    else pendingTorque += torque;
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (kinematic) return;
    Vec3 scaled = torque;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-free torques are angular accelerations: scale by the inertia about the world axes.
        if (btRigidBody* rigid = bulletBody()) {
            const btMatrix3x3 inverse = rigid->getInvInertiaTensorWorld();
            if (inverse.determinant() > 1e-12f) scaled = fromBullet(inverse.inverse() * toBullet(torque));
        } else {
            // No Bullet inertia exists yet, so the ball estimate from applySettings is used.
            scaled = torque * (0.1f * bodyMass);
        }
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) pendingTorque += scaled;
    else pendingAngularImpulse += scaled;
}

void RigidBody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    addTorque(object().transform().rotation() * localTorque, mode);
}

void RigidBody::addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vec3 target = worldCenterOfMass();
    // Only the push direction uses the lowered origin; reach and falloff use the real centre.
    const Vec3 origin = center - Vec3(0, upwardsModifier, 0);
    Vec3 offset = target - origin;
    const float distance = glm::length(target - center);
    if (radius > 0 && distance > radius) return;
    // At distance 4 of radius 10, a force of 100 is cut to 60. A radius of zero or less means full
    // strength at any distance.
    const float falloff = radius > 0 ? 1 - distance / radius : 1;
    const float length = glm::length(offset);
    // A body right at the origin has no direction to be pushed in, so it goes straight up.
    const Vec3 direction = length > 1e-6f ? offset / length : Vec3(0, 1, 0);
    addForce(direction * (force * falloff), mode);
}

// --- sleeping

bool RigidBody::isSleeping() const {
    btRigidBody* rigid = bulletBody();
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
    if (btRigidBody* rigid = bulletBody()) {
        if (kinematic) return;
        // Cleared so that a later wake starts from rest instead of resuming the old motion.
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->forceActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::wakeUp() {
    if (btRigidBody* rigid = bulletBody()) rigid->activate(true);
}

}  // namespace ks
