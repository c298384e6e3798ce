#pragma once
// RigidBody: makes its object (and every collider below it that has no nearer body) move under
// the simulation. Forces, torques and impulses are gathered between physics steps and applied in
// the next one; physics writes the body's pose back to the object's transform after each step.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

class btRigidBody;

namespace ks {

struct PhysicsProxy;
class PhysicsWorld;

// Which world axes of a body are frozen (bit flags, combinable).
enum BodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody : public Component {
public:
    ~RigidBody() override;

    // --- mass and damping
    // Mass in kilograms.
    float mass() const { return bodyMass; }
    // Sets the mass (at least 0.001 kg).
    void setMass(float kilograms);
    // Linear drag: velocity loses drag × velocity per second.
    float drag() const { return linearDrag; }
    void setDrag(float value);
    // Angular drag: angular velocity loses angularDrag × itself per second.
    float angularDrag() const { return rotationalDrag; }
    void setAngularDrag(float value);
    // True when gravity pulls the body.
    bool useGravity() const { return gravityOn; }
    void setUseGravity(bool value);
    // The largest angular speed the body may reach, rad/s.
    float maxAngularVelocity() const { return maxSpin; }
    void setMaxAngularVelocity(float radiansPerSecond);
    // The centre of mass in the object's space (the object's origin unless overridden).
    Vec3 centerOfMass() const { return massCenter; }
    // Moves the centre of mass to a point in the object's space.
    void setCenterOfMass(const Vec3& local);
    // The centre of mass in world space.
    Vec3 worldCenterOfMass() const;

    // --- kinematic control
    // True when the body follows movePosition/moveRotation instead of forces.
    bool isKinematic() const { return kinematic; }
    // Switches kinematic control; either way the body's velocity is discarded.
    void setKinematic(bool value);
    // Moves a kinematic body to a world position in the next step (pushing what it meets).
    void movePosition(const Vec3& position);
    // Turns a kinematic body to a world rotation in the next step.
    void moveRotation(const Quat& rotation);

    // --- freezing
    // The frozen axes (BodyConstraints bits).
    int constraints() const { return frozen; }
    // Freezes world axes; motion along (about) frozen axes stops at once.
    void setConstraints(int flags);

    // --- velocity
    // Linear velocity in m/s.
    Vec3 velocity() const;
    void setVelocity(const Vec3& value);
    // Angular velocity in rad/s (world axes).
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& value);
    // Velocity of the body at a world point.
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    // --- forces (applied in the next physics step)
    // Adds a force through the centre of mass.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Adds a force given in the body's own axes.
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    // Adds a force at a world point (which also turns the body).
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Adds a torque about world axes.
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Adds a torque about the body's own axes.
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from a point: strength falls linearly to 0 at `radius`; an upward
    // modifier lifts the apparent centre below the body.
    void addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // --- sleeping
    // True when the simulation has put the body to rest.
    bool isSleeping() const;
    // Puts the body to rest at once.
    void sleep();
    // Wakes the body.
    void wakeUp();

    // --- hooks
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    struct Internal;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class WheelCollider;
    friend struct Internal;
    btRigidBody* bulletBody() const;
    void applySettings();

    float bodyMass = 1;
    float linearDrag = 0;
    float rotationalDrag = 0.05f;
    bool gravityOn = true;
    bool kinematic = false;
    int frozen = 0;
    float maxSpin = 7;
    Vec3 massCenter{0};
    Vec3 initialVelocity{0}, initialAngularVelocity{0};

    // Gathered between steps.
    Vec3 pendingForce{0}, pendingTorque{0}, pendingImpulse{0}, pendingAngularImpulse{0};
    bool hasKinematicTarget = false;
    Vec3 kinematicPosition{0};
    Quat kinematicRotation{1, 0, 0, 0};
    // Set while the body lives in the simulation.
    PhysicsProxy* proxy = nullptr;
    Vec3 velocityBeforeStep{0};
};

}  // namespace ks
