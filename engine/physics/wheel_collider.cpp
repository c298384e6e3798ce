#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"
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
        .field("gripResponseTime", &WheelCollider::gripResponseTime)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle)
        .field("antiLock", &WheelCollider::antiLock);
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

float WheelFrictionCurve::grip(float slip) const {
    // Below the peak the tyre holds whatever it must, up to the peak; beyond it, it slides.
    if (std::abs(slip) <= extremumSlip) return std::max(0.0f, extremumValue * stiffness);
    return evaluate(slip);
}

void WheelCollider::onEnable() { engine().service<PhysicsWorld>().wheelEnabled(*this); }

void WheelCollider::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->wheelDisabled(*this);
    grounded = false;
}

RigidBody* WheelCollider::attachedRigidbody() const {
    if (RigidBody* known = cachedBody.get())
        if (known->isActiveAndEnabled()) return known;
    for (SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* body = o->getComponent<RigidBody>())
            if (body->isActiveAndEnabled()) {
                cachedBody = body;
                return body;
            }
    return nullptr;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded) return false;
    hit = lastHit;
    hit.collider = groundCollider.get();
    return hit.collider != nullptr;
}

float WheelCollider::rpm() const { return spin * 60.0f / (2.0f * kPi); }

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = object().transform();
    const Vec3 up = t.up();
    const Vec3 top = t.transformPoint(center);
    position = top - up * (suspensionDistance - compressed);
    rotation = t.rotation() * angleAxis(steerAngle, kUp) * angleAxis(spinAngle, kRight);
}

namespace {
// No tyre survives more than this (rad/s); it keeps a runaway motor from storing huge energy.
constexpr float kMaxWheelSpin = 400;

// Inverse effective mass of a body along a direction at an arm from its centre of mass.
float inverseMassAlong(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
    const btVector3 angular = body.getInvInertiaTensorWorld() * arm.cross(direction);
    return body.getInvMass() + direction.dot(angular.cross(arm));
}
}  // namespace

void WheelCollider::beginStep(PhysicsWorld& world, double step) {
    RigidBody* body = attachedRigidbody();
    btRigidBody* rigid = body ? body->bulletBody() : nullptr;
    const float dt = static_cast<float>(step);
    const float inertia = wheelInertia();
    // Motor and brake act on the wheel whether it touches the ground or not.
    spin += motorTorque / inertia * dt;
    const float brakeChange = std::max(0.0f, brakeTorque) / inertia * dt;
    const float before = spin;
    spin = std::abs(spin) <= brakeChange ? 0.0f : spin - std::copysign(brakeChange, spin);
    // Anti-lock: on the ground the brake slows the wheel only to the slip of best grip.
    if (antiLock && brakeChange > 0 && grounded && std::abs(lastGroundSpeed) > 1) {
        const float floor = lastGroundSpeed * (1 - 0.8f * forwardFriction.extremumSlip) / std::max(0.01f, radius);
        // The brake never takes the wheel below that slip, however it got near it: a wheel a
        // hair under the floor (the hub's own drag does that) used to get the whole brake and
        // lock within a few steps.
        if (floor > 0) spin = std::max(spin, std::min(before, floor));
        if (floor < 0) spin = std::min(spin, std::max(before, floor));
    }
    if (motorTorque == 0) spin *= std::max(0.0f, 1 - wheelDampingRate * dt);
    spin = std::clamp(spin, -kMaxWheelSpin, kMaxWheelSpin);

    grounded = false;
    contact = {};
    if (!rigid || body->isKinematic()) {
        compressed = 0;
        lastCompression = -1;
        gripLoad = -1;
        return;
    }
    const Transform& t = object().transform();
    const Quat rotation = t.rotation();
    const Vec3 up = rotation * kUp;
    const Vec3 top = t.transformPoint(center);
    const float reach = suspensionDistance + radius;
    // The wheel rolls on what its vehicle may touch: on layers set apart from it (vehicles that
    // ride through one another) it would stand on the other's chassis.
    const uint32_t mask = layerMask & world.layersTouching(body->object().layer());
    auto hit = world.raycastExcluding(top, -up, reach, body, mask);
    if (!hit || glm::dot(hit->normal, up) < 0.1f) {
        compressed = 0;
        lastCompression = -1;
        gripLoad = -1;
        return;
    }
    grounded = true;
    // Usually the same road as last step; a handle is only rebuilt when the ground changes.
    if (groundCollider.get() != hit->collider) groundCollider = hit->collider;
    compressed = std::clamp(reach - hit->distance, 0.0f, suspensionDistance);
    const float compressionSpeed = lastCompression < 0 ? 0 : (compressed - lastCompression) / dt;
    lastCompression = compressed;
    float load = suspensionSpring.spring * compressed + suspensionSpring.damper * compressionSpeed;
    // A wheel pressed beyond its travel stops the body like a bump stop would.
    if (hit->distance < radius) load += suspensionSpring.spring * (radius - hit->distance) * 4;
    load = std::max(0.0f, load);

    const Vec3 normal = hit->normal;
    const float steer = glm::radians(steerAngle);
    const Vec3 steered = rotation * Vec3(std::sin(steer), 0, std::cos(steer));
    Vec3 forward = steered - normal * glm::dot(steered, normal);
    if (glm::length(forward) < 1e-4f) forward = rotation * kForward;
    forward = glm::normalize(forward);
    const Vec3 sideways = glm::normalize(glm::cross(normal, forward));
    // Never above the top of the suspension: a bottomed-out wheel pushes from where it is fixed.
    const Vec3 applyAt = hit->point + up * std::min(forceAppPointDistance, hit->distance);
    contact.active = true;
    contact.rigid = rigid;
    contact.arm = applyAt - fromBullet(rigid->getCenterOfMassPosition());
    contact.point = hit->point;
    contact.forward = forward;
    contact.sideways = sideways;
    // The body's inertia does not change between the friction passes.
    contact.forwardMass = 1.0f / (inverseMassAlong(*rigid, toBullet(contact.arm), toBullet(forward)) + radius * radius / inertia);
    contact.sideMass = 1.0f / std::max(1e-6f, inverseMassAlong(*rigid, toBullet(contact.arm), toBullet(sideways)));
    RigidBody* groundBody = hit->body.get();
    if (groundBody && groundBody != body && !groundBody->isKinematic()) contact.ground = groundBody->bulletBody();
    if (groundBody && groundBody != body && groundBody->isKinematic() && groundBody->bulletBody())
        contact.groundVelocity = fromBullet(groundBody->bulletBody()->getLinearVelocity());

    rigid->activate(true);
    rigid->applyImpulse(toBullet(up * (load * dt)), toBullet(contact.arm));
    // Bottomed out: the stop takes whatever is still moving into the ground, like a contact would.
    if (compressed >= suspensionDistance) {
        const btVector3 hubArm = toBullet(hit->point) - rigid->getCenterOfMassPosition();
        const float closing = glm::dot(fromBullet(rigid->getVelocityInLocalPoint(hubArm)), up);
        if (closing < 0) {
            const float stop = -closing / std::max(1e-6f, inverseMassAlong(*rigid, hubArm, toBullet(up)));
            rigid->applyImpulse(toBullet(up * stop), hubArm);
        }
    }
    if (contact.ground) {
        contact.ground->activate(true);
        contact.ground->applyImpulse(toBullet(-up * (load * dt)),
                                     toBullet(hit->point) - contact.ground->getCenterOfMassPosition());
    }
    // Grip limits come from the slip before this step's friction.
    const Vec3 velocity = contactVelocity();
    const float forwardSpeed = glm::dot(velocity, forward);
    const float sideSpeed = glm::dot(velocity, sideways);
    const float reference = std::max(std::abs(forwardSpeed), 1.0f);
    // A landing grips with the load it lands with; afterwards the grip follows the load smoothly.
    if (gripLoad < 0 || gripResponseTime <= 0) gripLoad = load;
    else gripLoad += (load - gripLoad) * (dt / (dt + gripResponseTime));
    contact.forwardLimit = forwardFriction.grip(std::abs(spin * radius - forwardSpeed) / reference) * gripLoad * dt;
    contact.sideLimit = sidewaysFriction.grip(std::abs(sideSpeed) / reference) * gripLoad * dt;
    lastHit.point = hit->point;
    lastHit.normal = normal;
    lastHit.forwardDir = forward;
    lastHit.sidewaysDir = sideways;
    lastHit.force = load;
}

Vec3 WheelCollider::contactVelocity() const {
    const btRigidBody& rigid = *contact.rigid;
    Vec3 v = fromBullet(rigid.getVelocityInLocalPoint(toBullet(contact.point) - rigid.getCenterOfMassPosition()));
    if (contact.ground)
        v -= fromBullet(contact.ground->getVelocityInLocalPoint(toBullet(contact.point) -
                                                                contact.ground->getCenterOfMassPosition()));
    return v - contact.groundVelocity;
}

void WheelCollider::solveFriction() {
    if (!contact.active) return;
    btRigidBody& rigid = *contact.rigid;
    const float inertia = wheelInertia();
    const btVector3 arm = toBullet(contact.arm);
    const Vec3 velocity = contactVelocity();
    const float forwardSpeed = glm::dot(velocity, contact.forward);
    const float sideSpeed = glm::dot(velocity, contact.sideways);
    // Sequential impulses: each pass adds what still cancels the slip, and the totals stay
    // inside the grip limits (a friction circle).
    const float forwardDelta = (spin * radius - forwardSpeed) * contact.forwardMass;
    const float sideDelta = -sideSpeed * contact.sideMass;
    // The grip ellipse, holding the road sideways first: what cornering leaves over goes to
    // driving and braking. Shared evenly, a wheel braked at its limit (anti-lock keeps it there)
    // gave up side grip in a lean and slid, and the brake could no longer be matched by the road
    // spinning the wheel up.
    const float sideTotal = std::clamp(contact.sideImpulse + sideDelta, -contact.sideLimit, contact.sideLimit);
    const float sideShare = contact.sideLimit > 0 ? sideTotal / contact.sideLimit : 0;
    const float forwardLeft = contact.forwardLimit * std::sqrt(std::max(0.0f, 1 - sideShare * sideShare));
    const float forwardTotal = std::clamp(contact.forwardImpulse + forwardDelta, -forwardLeft, forwardLeft);
    const float forwardApplied = forwardTotal - contact.forwardImpulse;
    const float sideApplied = sideTotal - contact.sideImpulse;
    contact.forwardImpulse = forwardTotal;
    contact.sideImpulse = sideTotal;
    const Vec3 impulse = contact.forward * forwardApplied + contact.sideways * sideApplied;
    rigid.applyImpulse(toBullet(impulse), arm);
    if (contact.ground)
        contact.ground->applyImpulse(toBullet(-impulse), toBullet(contact.point) - contact.ground->getCenterOfMassPosition());
    spin -= forwardApplied * radius / inertia;
}

void WheelCollider::endStep(double step) {
    spinAngle = wrapAngle360(spinAngle + glm::degrees(spin * static_cast<float>(step)));
    if (!contact.active) {
        lastGroundSpeed = 0;
        return;
    }
    const Vec3 velocity = contactVelocity();
    lastGroundSpeed = glm::dot(velocity, contact.forward);
    lastHit.forwardSlip = spin * radius - lastGroundSpeed;
    lastHit.sidewaysSlip = glm::dot(velocity, contact.sideways);
}

}  // namespace ks
