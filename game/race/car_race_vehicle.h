#pragma once
// CarRaceVehicle: the race's view of a physics quad bike (the CarController on the same object).
// The car controller has no control switch, so a held quad bike gets no throttle and its
// handbrake; its engine torque and top speed stand for engine power and the speed limit, turned
// from the race's strength units. A template that names only this component gets the reference
// quad bike's body, wheels and controller when it is created.
#include "engine/core/component.h"
#include "game/race/race_vehicle.h"

namespace ks {

class CarController;

class CarRaceVehicle : public Component, public RaceVehicle {
public:
    // Controller units per race unit: N·m per driven wheel, boost N·m, brake N·m per wheel.
    static constexpr float kTorquePerPowerUnit = 1.75f;
    static constexpr float kBoostTorquePerUnit = 2;
    static constexpr float kBrakeTorquePerUnit = 5.5f;

    // --- the strength a template starts with, race units (0: keep the controller's own)
    float startEnginePower = 0;
    float startShiftPower = 0;
    float startForwardSpeedLimit = 0;  // km/h
    float startBrakePower = 0;

    void setActiveControl(bool active) override;
    bool activeControl() const override { return active; }
    void setInputs(float throttle, float steering, float brake) override;
    float enginePower() const override;
    void setEnginePower(float value) override;
    float shiftPower() const override;
    void setShiftPower(float value) override;
    float forwardSpeedLimit() const override;
    void setForwardSpeedLimit(float value) override;
    float brakePower() const override;
    void setBrakePower(float value) override;
    bool crashed() const override { return false; }
    float forwardSpeed() const override;
    void stopForResult() override;
    void freeze() override;

    // Builds the physics parts when the object has no controller yet, then applies the start strength.
    void onCreate() override;

private:
    CarController* car() const;
    bool active = true;
};

}  // namespace ks
