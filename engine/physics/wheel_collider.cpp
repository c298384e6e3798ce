#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace ks {

KS_REGISTER_COMPONENT(WheelCollider) {
    type.field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("mass", &WheelCollider::mass)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
}

float WheelFrictionCurve::evaluate(float slip) const {
    slip = std::abs(slip);
    float value;
    if (slip <= extremumSlip) {
        value = extremumSlip > 0 ? extremumValue * (slip / extremumSlip) : extremumValue;
        // A gentle curve rather than a straight line up to the peak.
        const float t = extremumSlip > 0 ? slip / extremumSlip : 1;
        value = extremumValue * (t * (2 - t));
    } else if (slip < asymptoteSlip) {
        const float t = (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * (t * t * (3 - 2 * t));
    } else {
        value = asymptoteValue;
    }
    return std::max(0.0f, value * stiffness);
}

void WheelCollider::onEnable() { engine().service<PhysicsWorld>().wheelEnabled(*this); }

void WheelCollider::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->wheelDisabled(*this);
    grounded = false;
}

RigidBody* WheelCollider::attachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* body = o->getComponent<RigidBody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded) return false;
    hit = lastHit;
    hit.collider = groundCollider.get();
    return hit.collider != nullptr;
}

float WheelCollider::rpm() const { return spin * 60.0f / (2.0f * 3.14159265f); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = object().transform();
    const Vec3 up = t.up();
    const Vec3 top = t.transformPoint(center);
    position = top - up * (suspensionDistance - compressed);
    rotation = t.rotation() * angleAxis(steerAngle, kUp) * angleAxis(spinAngle, kRight);
}

namespace {
// Inverse effective mass of a body along a direction at an arm from its centre of mass.
float inverseMassAlong(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
    const btVector3 angular = body.getInvInertiaTensorWorld() * arm.cross(direction);
    return body.getInvMass() + direction.dot(angular.cross(arm));
}
}  // namespace

void WheelCollider::simulateSuspension(PhysicsWorld& world, double step) {
    RigidBody* body = attachedRigidbody();
    btRigidBody* rigid = body ? body->bulletBody() : nullptr;
    const float dt = static_cast<float>(step);
    const float inertia = std::max(0.01f, 0.5f * mass * radius * radius);
    // Motor and brake act on the wheel whether it touches the ground or not.
    spin += motorTorque / inertia * dt;
    const float brakeChange = std::max(0.0f, brakeTorque) / inertia * dt;
    spin = std::abs(spin) <= brakeChange ? 0.0f : spin - std::copysign(brakeChange, spin);
    if (motorTorque == 0) spin *= std::max(0.0f, 1 - wheelDampingRate * dt);

    grounded = false;
    groundCollider.reset();
    if (!rigid || body->isKinematic()) {
        compressed = 0;
        lastCompression = -1;
        spinAngle = wrapAngle360(spinAngle + glm::degrees(spin * dt));
        return;
    }
    const Transform& t = object().transform();
    const Vec3 up = t.up();
    const Vec3 top = t.transformPoint(center);
    const float reach = suspensionDistance + radius;
    auto hit = world.raycastExcluding(top, -up, reach, body, layerMask);
    if (!hit || glm::dot(hit->normal, up) < 0.1f) {
        compressed = 0;
        lastCompression = -1;
        spinAngle = wrapAngle360(spinAngle + glm::degrees(spin * dt));
        return;
    }
    grounded = true;
    groundCollider = hit->collider;
    compressed = std::clamp(reach - hit->distance, 0.0f, suspensionDistance);
    const float compressionSpeed = lastCompression < 0 ? 0 : (compressed - lastCompression) / dt;
    lastCompression = compressed;
    float load = suspensionSpring.spring * compressed + suspensionSpring.damper * compressionSpeed;
    // A wheel pressed beyond its travel stops the body like a bump stop would.
    if (hit->distance < radius) load += suspensionSpring.spring * (radius - hit->distance) * 4;
    load = std::max(0.0f, load);

    const Vec3 normal = hit->normal;
    const Vec3 steered = t.rotation() * (angleAxis(steerAngle, kUp) * kForward);
    Vec3 forward = steered - normal * glm::dot(steered, normal);
    if (glm::length(forward) < 1e-4f) forward = t.forward();
    forward = glm::normalize(forward);
    const Vec3 sideways = glm::normalize(glm::cross(normal, forward));
    const Vec3 applyAt = hit->point + up * forceAppPointDistance;
    const btVector3 arm = toBullet(applyAt) - rigid->getCenterOfMassPosition();

    rigid->activate(true);
    rigid->applyImpulse(toBullet(up * (load * dt)), arm);

    // Ground speed at the contact, relative to whatever the wheel stands on.
    btVector3 groundVelocity = rigid->getVelocityInLocalPoint(toBullet(hit->point) - rigid->getCenterOfMassPosition());
    RigidBody* groundBody = hit->body.get();
    btRigidBody* groundRigid = groundBody && groundBody != body ? groundBody->bulletBody() : nullptr;
    if (groundRigid && !groundBody->isKinematic())
        groundVelocity -= groundRigid->getVelocityInLocalPoint(toBullet(hit->point) - groundRigid->getCenterOfMassPosition());
    else if (groundRigid)
        groundVelocity -= groundRigid->getLinearVelocity();
    const Vec3 contactVelocity = fromBullet(groundVelocity);
    const float forwardSpeed = glm::dot(contactVelocity, forward);
    const float sideSpeed = glm::dot(contactVelocity, sideways);

    // Impulses that would cancel the slip, limited by grip x load (a friction circle).
    const float bodyForward = inverseMassAlong(*rigid, arm, toBullet(forward));
    const float bodySide = inverseMassAlong(*rigid, arm, toBullet(sideways));
    const float slipSpeed = spin * radius - forwardSpeed;
    float forwardImpulse = slipSpeed / (bodyForward + radius * radius / inertia);
    float sideImpulse = -sideSpeed / std::max(1e-6f, bodySide);
    const float reference = std::max(std::abs(forwardSpeed), 1.0f);
    const float forwardLimit = forwardFriction.evaluate(std::abs(slipSpeed) / reference) * load * dt;
    const float sideLimit = sidewaysFriction.evaluate(std::abs(sideSpeed) / reference) * load * dt;
    forwardImpulse = std::clamp(forwardImpulse, -forwardLimit, forwardLimit);
    sideImpulse = std::clamp(sideImpulse, -sideLimit, sideLimit);
    const float circle = std::max(forwardLimit, sideLimit);
    const float total = std::sqrt(forwardImpulse * forwardImpulse + sideImpulse * sideImpulse);
    if (total > circle && total > 0) {
        forwardImpulse *= circle / total;
        sideImpulse *= circle / total;
    }
    const Vec3 tyreImpulse = forward * forwardImpulse + sideways * sideImpulse;
    rigid->applyImpulse(toBullet(tyreImpulse), arm);
    if (groundRigid && !groundBody->isKinematic()) {
        const btVector3 groundArm = toBullet(hit->point) - groundRigid->getCenterOfMassPosition();
        groundRigid->activate(true);
        groundRigid->applyImpulse(toBullet(-tyreImpulse - up * (load * dt)), groundArm);
    }
    spin -= forwardImpulse * radius / inertia;
    spinAngle = wrapAngle360(spinAngle + glm::degrees(spin * dt));

    lastHit.point = hit->point;
    lastHit.normal = normal;
    lastHit.forwardDir = forward;
    lastHit.sidewaysDir = sideways;
    lastHit.force = load;
    lastHit.forwardSlip = spin * radius - forwardSpeed;
    lastHit.sidewaysSlip = sideSpeed;
}

}  // namespace ks
