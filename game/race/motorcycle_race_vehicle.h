#pragma once
// MotorcycleRaceVehicle: the race's view of a physics motorcycle (the MotorcycleController on
// the same object): strength settings, inputs, crash flag and the finish stop. The race speaks
// its own strength units (the upgrade tables' and the opponents' draws); this adapter turns them
// into the controller's kilowatts and newton-metres. A template that names only this component
// gets the reference motorcycle's body, wheels and controller when it is created.
#include <vector>

#include "engine/core/ref.h"
#include "game/race/physics_race_vehicle.h"

namespace ks {

class MotorcycleController;

class MotorcycleRaceVehicle : public PhysicsRaceVehicle {
public:
    // Race units per controller unit.
    static constexpr float kPowerUnitsPerKilowatt = 8;
    static constexpr float kBrakeNewtonMetresPerUnit = 3;

    // The fixed camera views a template brings (the bike camera's CAM button cycles them); handed
    // to the controller, which is where the camera reads them.
    std::vector<Ref<SceneObject>> switchViews;

    // Builds the parts and applies the start strength, then hands the views to the controller.
    void onCreate() override;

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

protected:
    bool hasController() const override { return bike() != nullptr; }
    void addReferenceParts() override;

private:
    MotorcycleController* bike() const;
};

}  // namespace ks
