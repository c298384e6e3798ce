#pragma once
// HingeJoint: lets this body turn about one axis relative to the connected body (or the world),
// with optional angle limits, a motor and a spring.
#include "engine/physics/joint.h"

namespace ks {

class HingeJoint : public Joint {
public:
    // --- settings (the setters also update a live joint)
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;
    // Off, the simulation softens a spring too stiff for the lighter body's inertia at the step
    // rate (steady, but a light arm can then carry almost no load); on, it keeps its strength.
    // Its damping is held to what that body can take either way.
    bool fullStrengthSpring = false;

    // Switches the angle limits and sets them (degrees).
    void setLimits(bool on, JointLimits value);
    // Switches the motor and sets its target speed (degrees per second) and force.
    void setMotor(bool on, JointMotor value);
    // Switches the spring and sets its strength, damping and target angle (degrees).
    void setSpring(bool on, JointSpring value);

    // --- state
    // This body's angle about the axis relative to where the joint was created, degrees.
    float angle() const { return relativeAngle(); }
    // This body's angular speed about the axis relative to the connected body, degrees per second.
    float velocity() const { return relativeAngularSpeed(); }

protected:
    void configure(btGeneric6DofSpring2Constraint& constraint) override;
};

}  // namespace ks
