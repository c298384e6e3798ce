#pragma once
// Wheel: one wheel body of a wheel-system vehicle, turned by the motor of the hinge that holds
// it on its suspension arm (or steering knuckle). The motor is asked for a surface speed in m/s
// and pushes with the wheel's share of the vehicle's power; a steering wheel's knuckle follows
// the handlebars through the spring of its own hinge.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/kit/kit_parameters.h"

namespace ks {
class Collider;
class HingeJoint;
class RigidBody;
class SceneObject;
}  // namespace ks

namespace ks::kit {

class Steering;
class Vehicle;

class Wheel : public Component {
public:
    Ref<RigidBody> body;
    Ref<RigidBody> turnBody;      // the steering knuckle, for a wheel that steers
    Ref<Collider> bodyCollider;
    Ref<HingeJoint> joint;        // drives the wheel
    Ref<HingeJoint> turnJoint;    // turns the knuckle
    Ref<RigidBody> connectedBody;
    Ref<Steering> steering;
    WheelParameters parameters;
    WheelParameters oldParameters;
    float steeringOldRotation = 0;
    float radius = 0;
    float maxVelocityMPS = 20;
    float oldMaxVelocityMPS = 0;
    float velocityMPS = 0;
    float oldVelocityMPS = 0;
    float horsepower = 20;
    float oldHorsepower = 0;
    float newtonMeterPerSecond = 0;  // the wheel's power in W
    float tractionForce = 0;         // N at the tread
    Ref<SceneObject> absorber;       // the suspension part the wheel hangs on
    Ref<SceneObject> root;
    Ref<Vehicle> vehicle;

    // Asks a motor wheel for a surface speed (m/s).
    void SetVelocityInMPS(float velocity);
    // Holds a braking wheel to a surface speed (m/s).
    void Brake(float velocity);
    // Switches a free wheel's motor on, holding it to the vehicle's braking speed.
    void StartBrake();
    void EndBrake();
    // Motor to speed 0 with the full traction force.
    void StopControl();
    // Points the knuckle's spring at the handlebar angle.
    void RotateFromSteering();
    // Sets the knuckle hinge's spring, limits and mass from the steering.
    void UpdateSteeringParameters();

    // True when radius and top speed allow the motor to be driven (neither is 0).
    bool drivable() const { return radius > kMinimumRadius && maxVelocityMPS > kMinimumSpeed; }

    static constexpr float kMinimumRadius = 0.01f;
    static constexpr float kMinimumSpeed = 0.01f;
    static constexpr float kSteeringPlay = 0.5f;  // degrees the knuckle may stray from the bars

    void onEnable() override;
    void onPhysicsStep() override;

private:
    void applyPower();
    void driveMotor(float surfaceSpeed, bool on);
    bool warnedUndrivable = false;
};

}  // namespace ks::kit
