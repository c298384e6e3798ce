#pragma once
// KinematicVehicle: a light, deterministic vehicle model (a kinematic bicycle that follows the
// road surface) implementing RaceVehicle. It stands in for the physics controllers in the
// templates until they land, and keeps headless races and benchmarks cheap.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/race_vehicle.h"

namespace ks {

class TrackBuilder;

class KinematicVehicle : public Component, public RaceVehicle {
public:
    // --- configuration (content fields)
    float enginePowerValue = 200;      // m/s² of acceleration = power / 25
    float shiftPowerValue = 130;
    float forwardSpeedLimitValue = 160;  // km/h
    float brakePowerValue = 300;       // m/s² of braking = power / 30
    float maxSteerAngle = 30;          // degrees at full steering
    float wheelBase = 1.4f;            // metres
    bool activeControlValue = true;
    bool crashedValue = false;  // set while the rider is down (tests and scripted crashes)

    // --- RaceVehicle
    void setActiveControl(bool active) override { activeControlValue = active; }
    bool activeControl() const override { return activeControlValue; }
    void setInputs(float throttle, float steering, float brake) override;
    float enginePower() const override { return enginePowerValue; }
    void setEnginePower(float value) override { enginePowerValue = value; }
    float shiftPower() const override { return shiftPowerValue; }
    void setShiftPower(float value) override { shiftPowerValue = value; }
    float forwardSpeedLimit() const override { return forwardSpeedLimitValue; }
    void setForwardSpeedLimit(float value) override { forwardSpeedLimitValue = value; }
    float brakePower() const override { return brakePowerValue; }
    void setBrakePower(float value) override { brakePowerValue = value; }
    bool crashed() const override { return crashedValue; }
    float forwardSpeed() const override { return speed; }
    void stopForResult() override;
    void freeze() override { frozen = true; }

    // --- state
    // True once frozen in place.
    bool isFrozen() const { return frozen; }
    // Sets the forward speed in m/s (negative rolls backwards).
    void setForwardSpeed(float metresPerSecond) { speed = metresPerSecond; }
    // Advances the model by one step of `seconds`.
    void step(double seconds);

    void onPhysicsStep() override;

private:
    void followGround();
    float throttleInput = 0, steeringInput = 0, brakeInput = 0;
    float speed = 0;
    bool frozen = false;
    Ref<TrackBuilder> ground;
    int groundHint = -1;
    bool groundSearched = false;
};

}  // namespace ks
