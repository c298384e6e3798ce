#pragma once
// CarRaceVehicle: the race's view of a physics quad bike (the CarController on the same object).
// The car controller has no control switch, so a held quad bike gets no throttle and its
// handbrake; its engine torque and top speed stand for engine power and the speed limit.
#include "engine/core/component.h"
#include "game/race/race_vehicle.h"

namespace ks {

class CarController;

class CarRaceVehicle : public Component, public RaceVehicle {
public:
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

private:
    CarController* car() const;
    bool active = true;
};

}  // namespace ks
