#pragma once
// MotorcycleRaceVehicle: the race's view of a physics motorcycle (the MotorcycleController on
// the same object): strength settings, inputs, crash flag and the finish stop.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/race_vehicle.h"

namespace ks {

class MotorcycleController;

class MotorcycleRaceVehicle : public Component, public RaceVehicle {
public:
    void setActiveControl(bool active) override;
    bool activeControl() const override;
    void setInputs(float throttle, float steering, float brake) override;
    float enginePower() const override;
    void setEnginePower(float value) override;
    float shiftPower() const override;
    void setShiftPower(float value) override;
    float forwardSpeedLimit() const override;
    void setForwardSpeedLimit(float value) override;
    float brakePower() const override;
    void setBrakePower(float value) override;
    bool crashed() const override;
    float forwardSpeed() const override;
    void stopForResult() override;
    void freeze() override;

private:
    MotorcycleController* bike() const;
};

}  // namespace ks
