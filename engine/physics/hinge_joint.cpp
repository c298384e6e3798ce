#include "engine/physics/hinge_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace ks {

KS_REGISTER_COMPONENT(HingeJoint) {
    describeJointFields(type);
    type.field("useLimits", &HingeJoint::useLimits)
        .field("limits", &HingeJoint::limits)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motor", &HingeJoint::motor)
        .field("useSpring", &HingeJoint::useSpring)
        .field("spring", &HingeJoint::spring)
        .field("fullStrengthSpring", &HingeJoint::fullStrengthSpring);
}

void HingeJoint::setLimits(bool on, JointLimits value) {
    useLimits = on;
    limits = value;
    reconfigure();
}

void HingeJoint::setMotor(bool on, JointMotor value) {
    useMotor = on;
    motor = value;
    reconfigure();
}

void HingeJoint::setSpring(bool on, JointSpring value) {
    useSpring = on;
    spring = value;
    reconfigure();
}

// Bullet measures the hinge angle the other way round from this body's turn about the axis, so
// angles, limits, targets and speeds change sign on the way in.
void HingeJoint::configure(btGeneric6DofSpring2Constraint& c) {
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    if (useLimits) c.setLimit(3, -glm::radians(limits.max), -glm::radians(limits.min));
    else c.setLimit(3, 1, -1);  // lower above upper: free
    c.setLimit(4, 0, 0);
    c.setLimit(5, 0, 0);
    c.enableMotor(3, useMotor && !motor.freeSpin);
    c.setTargetVelocity(3, -glm::radians(motor.targetVelocity));
    c.setMaxMotorForce(3, motor.force);
    c.enableSpring(3, useSpring);
    if (useSpring) {
        c.setStiffness(3, spring.spring, !fullStrengthSpring);
        // Damping too strong for the light body makes the spring ring instead of settle: that
        // limit always stays.
        c.setDamping(3, spring.damper);
        c.setEquilibriumPoint(3, -glm::radians(spring.targetPosition));
    }
}

}  // namespace ks
