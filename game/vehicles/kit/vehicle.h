#pragma once
// Vehicle: the root of a wheel-system vehicle (a motocross bike or a quad bike built from
// jointed bodies). It holds the commanded speed that the motor wheels' hinge motors follow,
// keeps the body from sliding sideways and spinning away while someone drives, and tells the
// visual parts each frame that the pose is final (OnUpdade).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/kit/kit_parameters.h"

namespace ks {
class Collider;
class RigidBody;
}  // namespace ks

namespace ks::kit {

class Steering;
class VehicleController;
class Wheel;

class Vehicle : public Component {
public:
    bool initialized = false;
    Ref<RigidBody> body;
    Ref<Collider> bodyCollider;
    Vec3 centerOfMass{0, 0.4f, 0};
    Vec3 cameraTarget{0, 1, 0};
    VehicleParameters parameters;
    VehicleParameters oldParameters;
    Ref<VehicleController> vehicleController;
    SteeringParameters steeringParameter;
    std::vector<WheelParameters> wheelsParameters;
    Ref<Steering> steering;
    std::vector<Ref<Wheel>> wheels;
    float velocityMPS = 0;       // the commanded surface speed of the motor wheels
    float brakeVelocityMPS = 0;  // the speed the braking wheels are held to

    // Listeners of OnUpdade, raised every frame once physics and animation have moved the parts.
    void subscribeOnUpdade(std::function<void()> listener) { onUpdadeListeners.push_back(std::move(listener)); }

    // --- driving (called by the user controller, in physics steps)
    // Speeds up toward the sign of unitSpeed (-1..1); reversing the input brakes ten times harder.
    void Accelerate(float unitSpeed);
    // Adds acceleration × force to the commanded speed.
    void ForceAccelerate(float force);
    // Lets the commanded speed run down toward 0.
    void SlowDown();
    void FrontBrake(float value01);
    void BackBrake(float value01);
    // Holds the current speed as the braking speed (start) and switches the free wheels' motors.
    void StartBrake(bool isFront);
    void EndBrake(bool isFront);
    void RotateSteering(float unitSpeed);
    void NormalizeSteering();
    // Stops every wheel and disables the user controller.
    void StopControl();
    // Stops every wheel and leaves the user controller as it is.
    void ForceStopControl();

    // --- building
    // Copies wheelsParameters entry i into wheel i and shares out the vehicle's power.
    void SetWheels();
    // Copies steeringParameter into the steering component.
    void SetSteering();
    // The number of wheels whose motors drive.
    int motorWheelCount() const;
    // The highest speed any wheel may be driven at; never below 0.
    float safeMaxVelocity() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onLateFrame() override;

private:
    void collectParts();
    void setSubpartsEnabled(bool on);
    void brakeSet(bool front, float value01);
    void driveMotorWheels();
    std::vector<std::function<void()>> onUpdadeListeners;
};

// True for a wheel at the front of its vehicle (its object's name starts with "Front").
bool isFrontWheel(const Wheel& wheel);

}  // namespace ks::kit
