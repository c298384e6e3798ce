#pragma once
// Joint: the base of every joint. A joint sits on an object with a RigidBody and ties that body
// to `connectedBody` (or to the world when empty). The joint frame is the anchor point with its
// X axis along `axis` and Y along `secondaryAxis`, in the object's space; it is fixed to both
// bodies where they stand when the joint is created. Bodies joined by a joint do not collide
// with each other unless `enableCollision` is set. Removing or disabling the joint frees them.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/rigid_body.h"

class btDiscreteDynamicsWorld;
class btGeneric6DofSpring2Constraint;

namespace ks {

class RigidBody;
struct PhysicsProxy;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // --- settings (read when the joint is created)
    Ref<RigidBody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    Vec3 secondaryAxis{0, 1, 0};
    bool enableCollision = false;
    // Solver passes this joint gets each step (0: the world's usual number). Chains of light
    // parts under a heavy body (a jointed vehicle's arms, knuckles and wheels) sag and drift
    // apart with the usual few; more passes hold them together.
    int solverIterations = 0;

    // --- state
    // True while the joint acts in the simulation.
    bool hasConstraint() const { return constraint != nullptr; }
    // The joint frame's world position on this body.
    Vec3 worldAnchor() const;
    // The joint axis in world space.
    Vec3 worldAxis() const;

    // --- hooks
    void onEnable() override;
    void onDisable() override;

    // Physics-internal: builds the Bullet constraint between the registered bodies.
    void createConstraint(btDiscreteDynamicsWorld& world, PhysicsProxy& own, PhysicsProxy* connected);
    // Physics-internal: removes the Bullet constraint.
    void releaseConstraint(btDiscreteDynamicsWorld& world);

protected:
    // Sets the limits, motors and springs of the six axes (0-2 linear, 3-5 angular).
    virtual void configure(btGeneric6DofSpring2Constraint& constraint) = 0;
    // Re-applies the settings to a live constraint (after a setter changed them).
    void reconfigure();
    btGeneric6DofSpring2Constraint* live() const { return constraint.get(); }
    // Relative angle of this body about the joint's X axis, degrees.
    float relativeAngle() const;
    // Relative angular speed about the joint axis, degrees per second.
    float relativeAngularSpeed() const;

private:
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btDiscreteDynamicsWorld* constraintWorld = nullptr;
    Ref<RigidBody> ownBody;
};

// A motor: drive at a target speed with at most a given force (torque for angular axes).
struct JointMotor {
    float targetVelocity = 0;  // degrees per second (metres per second on linear axes)
    float force = 0;
    bool freeSpin = false;
};
// A spring pulling towards a target position (degrees for hinges).
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
};
// Angular limits in degrees.
struct JointLimits {
    float min = 0;
    float max = 0;
};
// A drive of a configurable joint axis.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = 3.4e38f;
};

// Registers the fields every joint shares.
template <class T>
void describeJointFields(TypeBuilder<T>& type) {
    type.field("connectedBody", &T::connectedBody)
        .field("anchor", &T::anchor)
        .field("axis", &T::axis)
        .field("secondaryAxis", &T::secondaryAxis)
        .field("enableCollision", &T::enableCollision)
        .field("solverIterations", &T::solverIterations);
}

}  // namespace ks

KS_RECORD(ks::JointMotor) {
    r.field("targetVelocity", &ks::JointMotor::targetVelocity)
        .field("force", &ks::JointMotor::force)
        .field("freeSpin", &ks::JointMotor::freeSpin);
}
KS_RECORD(ks::JointSpring) {
    r.field("spring", &ks::JointSpring::spring)
        .field("damper", &ks::JointSpring::damper)
        .field("targetPosition", &ks::JointSpring::targetPosition);
}
KS_RECORD(ks::JointLimits) { r.field("min", &ks::JointLimits::min).field("max", &ks::JointLimits::max); }
KS_RECORD(ks::JointDrive) {
    r.field("positionSpring", &ks::JointDrive::positionSpring)
        .field("positionDamper", &ks::JointDrive::positionDamper)
        .field("maximumForce", &ks::JointDrive::maximumForce);
}
