#pragma once
// MotorcycleRaceVehicle: the race's view of a physics motorcycle (the MotorcycleController on
// the same object): strength settings, inputs, crash flag and the finish stop. The race speaks
// its own strength units (the upgrade tables' and the opponents' draws); this adapter turns them
// into the controller's kilowatts and newton-metres. A template that names only this component
// gets the reference motorcycle's body, wheels and controller when it is created.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/race_vehicle.h"

namespace ks {

class MotorcycleController;

class MotorcycleRaceVehicle : public Component, public RaceVehicle {
public:
    // Race units per controller unit.
    static constexpr float kPowerUnitsPerKilowatt = 8;
    static constexpr float kBrakeNewtonMetresPerUnit = 3;

    // --- the strength a template starts with, race units (0: keep the controller's own)
    float startEnginePower = 0;
    float startShiftPower = 0;
    float startForwardSpeedLimit = 0;  // km/h
    float startBrakePower = 0;
    // The fixed camera views a template brings (the bike camera's CAM button cycles them); handed
    // to the controller, which is where the camera reads them.
    std::vector<Ref<SceneObject>> switchViews;

    // --- RaceVehicle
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

    // Builds the physics parts when the object has no controller yet, then applies the start strength.
    void onCreate() override;

private:
    MotorcycleController* bike() const;
};

}  // namespace ks
