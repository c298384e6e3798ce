/*
 * Adapts the motorcycle controller on the same object to the vehicle interface the race uses. Each
 * call looks the controller up again; without one, setters do nothing and getters give zero or
 * false. Strengths are converted in both directions, so the race reads back its own units.
 */
#include "game/race/motorcycle_race_vehicle.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/engine.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(MotorcycleRaceVehicle) {
    describeStartStrength(type);
    type.field("switchViews", &MotorcycleRaceVehicle::switchViews);
}

void MotorcycleRaceVehicle::onCreate() {
    // The base call has to come first because it may build the controller that takes the views. An
    // empty list leaves the controller's own views alone.
    PhysicsRaceVehicle::onCreate();
    if (auto* b = bike(); b && !switchViews.empty()) b->switchViews = switchViews;
}

void MotorcycleRaceVehicle::addReferenceParts() { addMotorcycleParts(engine(), object()); }

MotorcycleController* MotorcycleRaceVehicle::bike() const { return getComponent<MotorcycleController>(); }

void MotorcycleRaceVehicle::setActiveControl(bool active) {
    if (auto* b = bike()) b->activeControl = active;
}
bool MotorcycleRaceVehicle::activeControl() const {
    const auto* b = bike();
    return b && b->activeControl;
}
void MotorcycleRaceVehicle::setInputs(float throttle, float steering, float brake) {
    if (auto* b = bike()) {
        b->throttle = throttle;
        b->steering = steering;
        // The controller's brake is a switch, so the analogue value is cut at half: 0.5 is off,
        // 0.6 is on.
        b->brake = brake > 0.5f;
    }
}
float MotorcycleRaceVehicle::enginePower() const { return bike() ? bike()->enginePower * kPowerUnitsPerKilowatt : 0; }
void MotorcycleRaceVehicle::setEnginePower(float value) {
    // Negative strengths become 0. A value of 800 is stored as 800 / 8 = 100 kilowatts, and the
    // getter multiplies it back to 800.
    if (auto* b = bike()) b->enginePower = std::max(0.0f, value) / kPowerUnitsPerKilowatt;
}
float MotorcycleRaceVehicle::shiftPower() const { return bike() ? bike()->shiftPower * kPowerUnitsPerKilowatt : 0; }
void MotorcycleRaceVehicle::setShiftPower(float value) {
    if (auto* b = bike()) b->shiftPower = std::max(0.0f, value) / kPowerUnitsPerKilowatt;
}
float MotorcycleRaceVehicle::forwardSpeedLimit() const { return bike() ? bike()->forwardSpeedLimit : 0; }
void MotorcycleRaceVehicle::setForwardSpeedLimit(float value) {
    if (auto* b = bike()) b->forwardSpeedLimit = value;
}
float MotorcycleRaceVehicle::brakePower() const { return bike() ? bike()->brakePower / kBrakeNewtonMetresPerUnit : 0; }
void MotorcycleRaceVehicle::setBrakePower(float value) {
    // The brake factor works the other way round from the power factor: 100 race units are stored
    // as 100 * 3 = 300 newton-metres.
    if (auto* b = bike()) b->brakePower = std::max(0.0f, value) * kBrakeNewtonMetresPerUnit;
}
bool MotorcycleRaceVehicle::crashed() const { return bike() && bike()->crashed(); }
// Dividing by 3.6 turns km/h into metres per second, so 90 becomes 25.
float MotorcycleRaceVehicle::forwardSpeed() const { return bike() ? bike()->forwardSpeedKmh() / 3.6f : 0; }

// Clearing the engine power as well keeps later throttle input from driving off again. The old
// power is not saved, so enginePower() reads 0 until it is set anew. The body is slowed even when
// there is no controller.
void MotorcycleRaceVehicle::stopForResult() {
    if (auto* b = bike()) {
        b->throttle = 0;
        b->brake = true;
        b->setSpeedKmh(0);
        b->enginePower = 0;
    }
    slowBodyForResult();
}

}  // namespace ks
