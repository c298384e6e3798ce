#pragma once
// RaceVehicle: what the race logic sets and reads on a racer's vehicle controller (the
// motorcycle or the car controller): the control switch, the strength settings, the driver's
// inputs, the crash flag and the forward speed. Each controller is reached through a component
// that implements this interface.
namespace ks {

class RaceVehicle {
public:
    virtual ~RaceVehicle() = default;

    // --- control
    // Switches the controller's driving on or off (off holds the vehicle still).
    virtual void setActiveControl(bool active) = 0;
    // True while the controller drives.
    virtual bool activeControl() const = 0;
    // Sets the driver's inputs: throttle 0..1, steering -1..1 (right positive), brake 0..1.
    virtual void setInputs(float throttle, float steering, float brake) = 0;

    // --- strength (the upgrade tables and the opponents' draws set these)
    virtual float enginePower() const = 0;
    virtual void setEnginePower(float value) = 0;
    virtual float shiftPower() const = 0;
    virtual void setShiftPower(float value) = 0;
    // The hard cap on forward speed, km/h.
    virtual float forwardSpeedLimit() const = 0;
    virtual void setForwardSpeedLimit(float value) = 0;
    virtual float brakePower() const = 0;
    virtual void setBrakePower(float value) = 0;

    // --- state
    // True while the rider is down.
    virtual bool crashed() const = 0;
    // Speed along the vehicle's heading in m/s; negative when rolling backwards.
    virtual float forwardSpeed() const = 0;

    // --- the finish
    // Stops the vehicle for the result view: no throttle, full brake, no engine power, the
    // body's velocity cut to a quarter (a motorcycle's speed to 0).
    virtual void stopForResult() = 0;
    // Freezes the body in place (a retired opponent).
    virtual void freeze() = 0;
};

}  // namespace ks

namespace ks {

class SceneObject;
class Component;

// The vehicle controller on the object, or nullptr.
RaceVehicle* findRaceVehicle(const SceneObject& object);
// The same controller as a component (for enabling, disabling and weak references), or nullptr.
Component* raceVehicleComponent(const SceneObject& object);
// Freezes a physics vehicle where it stands: its body (on it or below it) turns kinematic and its
// solid colliders are switched off. A finisher parks on the racing line just past the line, and
// the lone opponent of the one-opponent race on the line itself; as solid blocks there they
// knocked down everyone still riding; their trigger volumes stay.
void freezePhysicsVehicle(SceneObject& vehicle);

}  // namespace ks
