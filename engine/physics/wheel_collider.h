#pragma once
// WheelCollider: a ray-cast wheel with a spring-damper suspension and slip-based tyre friction.
// It sits on a child object of a vehicle's RigidBody; the suspension hangs from the object's
// position (+ center) along its down axis for `suspensionDistance`. Every physics step the
// world casts its ray, pushes the body up by the spring, and applies forward (drive, brake) and
// sideways grip at the contact, limited by the friction curves times the wheel's load.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class btRigidBody;

namespace ks {

class Collider;
class PhysicsWorld;
class RigidBody;

// Grip by slip: rises to the extremum, then falls to the asymptote; scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;
    // The friction coefficient at a slip (slip >= 0).
    float evaluate(float slip) const;
    // The most grip the tyre can give at a slip: the peak until the slip passes it, then the curve.
    float grip(float slip) const;
};

// Suspension spring (N/m) and damper (N·s/m).
struct SuspensionSpring {
    float spring = 35000;
    float damper = 4500;
};

// Where and how a wheel touches the ground in the last step; `collider` is valid for the call only.
struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;         // suspension load, N
    float forwardSlip = 0;   // wheel surface speed minus ground speed along forwardDir, m/s
    float sidewaysSlip = 0;  // sliding speed along sidewaysDir, m/s
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    // --- settings
    Vec3 center{0};
    float radius = 0.35f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    SuspensionSpring suspensionSpring;
    // Tyre forces act this far above the contact point along the suspension (0 = at the contact);
    // raising it towards the centre of mass keeps the forces from rolling the vehicle.
    float forceAppPointDistance = 0;
    // Spin lost per second when nothing drives the wheel, as a fraction of its speed.
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    // Seconds the tyre's grip takes to follow a change of load. A road mesh's creases hit a ray
    // suspension as damper spikes; a grip that followed them at once let go of the road for a
    // step now and then at speed.
    float gripResponseTime = 0.05f;
    // Braking on the ground keeps the tyre at its best-grip slip instead of locking it.
    bool antiLock = true;
    // Layers the suspension ray hits.
    uint32_t layerMask = 0xffffffffu;

    // --- driving inputs (kept until changed)
    float motorTorque = 0;  // N·m, positive drives forward
    float brakeTorque = 0;  // N·m, >= 0
    float steerAngle = 0;   // degrees about the suspension axis, positive turns right

    // --- state
    // True when the wheel touched the ground in the last step.
    bool isGrounded() const { return grounded; }
    // The last ground contact; false when airborne.
    bool getGroundHit(WheelHit& hit) const;
    // Wheel spin in revolutions per minute.
    float rpm() const;
    // Wheel spin in radians per second.
    float angularVelocity() const { return spin; }
    // Sets the wheel spin (rad/s), e.g. after a reset.
    void setAngularVelocity(float radiansPerSecond) { spin = radiansPerSecond; }
    // Suspension compression 0 (fully out) .. suspensionDistance.
    float compression() const { return compressed; }
    // The wheel's world pose for its visual: position of the hub, rotation with steer and spin.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    // The body this wheel pushes, or nullptr.
    RigidBody* attachedRigidbody() const;

    // --- hooks
    void onEnable() override;
    void onDisable() override;

    // Physics-internal, before each Bullet step: cast the ray and push with the suspension,
    // then solve grip in a few passes over every wheel, then record the slip.
    void beginStep(PhysicsWorld& world, double step);
    void solveFriction();
    void endStep(double step);

private:
    friend class PhysicsWorld;
    bool registered = false;
    bool grounded = false;
    float spin = 0;
    float spinAngle = 0;  // degrees, for the visual
    float compressed = 0;
    float lastCompression = -1;
    float lastGroundSpeed = 0;
    float gripLoad = -1;  // the load the grip follows, N; below 0 until the first contact
    WheelHit lastHit;
    Ref<Collider> groundCollider;
    mutable Ref<RigidBody> cachedBody;
    float wheelInertia() const { return std::max(0.01f, 0.5f * mass * radius * radius); }
    Vec3 contactVelocity() const;
    // This step's contact, for the friction passes.
    struct Contact {
        bool active = false;
        btRigidBody* rigid = nullptr;
        btRigidBody* ground = nullptr;  // a dynamic body the wheel stands on
        Vec3 groundVelocity{0};         // a kinematic one's velocity
        Vec3 point{0}, arm{0}, forward{0}, sideways{0};
        float forwardLimit = 0, sideLimit = 0, forwardImpulse = 0, sideImpulse = 0;
        float forwardMass = 0, sideMass = 0;  // effective masses of body and wheel along each direction
    } contact;
};

}  // namespace ks

KS_RECORD(ks::WheelFrictionCurve) {
    r.field("extremumSlip", &ks::WheelFrictionCurve::extremumSlip)
        .field("extremumValue", &ks::WheelFrictionCurve::extremumValue)
        .field("asymptoteSlip", &ks::WheelFrictionCurve::asymptoteSlip)
        .field("asymptoteValue", &ks::WheelFrictionCurve::asymptoteValue)
        .field("stiffness", &ks::WheelFrictionCurve::stiffness);
}
KS_RECORD(ks::SuspensionSpring) {
    r.field("spring", &ks::SuspensionSpring::spring).field("damper", &ks::SuspensionSpring::damper);
}
