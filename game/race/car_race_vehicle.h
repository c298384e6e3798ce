#pragma once
// CarRaceVehicle: the race's view of a physics quad bike (the CarController on the same object).
// The car controller has no control switch, so a held quad bike gets no throttle and its
// handbrake; its engine torque and top speed stand for engine power and the speed limit, turned
// from the race's strength units. A template that names only this component gets the reference
// quad bike's body, wheels and controller when it is created.
#include "game/race/physics_race_vehicle.h"

namespace ks {

class CarController;

class CarRaceVehicle : public PhysicsRaceVehicle {
public:
    // Controller units per race unit: N·m per driven wheel, boost N·m, brake N·m per wheel.
    static constexpr float kTorquePerPowerUnit = 1.75f;
    static constexpr float kBoostTorquePerUnit = 2;
    static constexpr float kBrakeTorquePerUnit = 5.5f;

    // --- RaceVehicle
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

protected:
    bool hasController() const override { return car() != nullptr; }
    void addReferenceParts() override;

private:
    CarController* car() const;
    bool active = true;
};

}  // namespace ks
