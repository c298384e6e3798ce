/*
 * Turns the race's generic vehicle calls into fields of the CarController on the same object,
 * multiplying by the header's unit constants on write and dividing by them on read. The controller
 * is looked up on each call, so without one the getters return 0 and the setters do nothing.
 * Driving inputs pass only while the flag stored by setActiveControl is true.
 */
#include "game/race/car_race_vehicle.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/vehicle_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(CarRaceVehicle) { describeStartStrength(type); }

void CarRaceVehicle::addReferenceParts() { addQuadBikeParts(engine(), object()); }

CarController* CarRaceVehicle::car() const { return getComponent<CarController>(); }

void CarRaceVehicle::setActiveControl(bool value) {
    active = value;
    if (auto* c = car()) {
        c->handbrake = !value;
        // setInputs ignores calls while the vehicle is held, so the last throttle would otherwise
        // stay on the controller.
        if (!value) c->throttle = 0;
    }
}
void CarRaceVehicle::setInputs(float throttle, float steering, float brake) {
    auto* c = car();
    if (!c || !active) return;
    // The brake works as a switch: 0.5 still lets the throttle through, 0.6 replaces it with -1.
    c->throttle = brake > 0.5f ? -1.0f : throttle;
    c->steering = steering;
}
float CarRaceVehicle::enginePower() const { return car() ? car()->engineTorque / kTorquePerPowerUnit : 0; }
void CarRaceVehicle::setEnginePower(float value) {
    // Negative power becomes 0. A power of 40 is stored as 40 x 1.75 = 70, and enginePower reads
    // 40 again.
    if (auto* c = car()) c->engineTorque = std::max(0.0f, value) * kTorquePerPowerUnit;
}
float CarRaceVehicle::shiftPower() const { return car() ? car()->boostTorque / kBoostTorquePerUnit : 0; }
void CarRaceVehicle::setShiftPower(float value) {
    if (auto* c = car()) c->boostTorque = std::max(0.0f, value) * kBoostTorquePerUnit;
}
float CarRaceVehicle::forwardSpeedLimit() const { return car() ? car()->maxSpeed : 0; }
void CarRaceVehicle::setForwardSpeedLimit(float value) {
    if (auto* c = car()) c->maxSpeed = value;
}
float CarRaceVehicle::brakePower() const { return car() ? car()->brakeTorque / kBrakeTorquePerUnit : 0; }
void CarRaceVehicle::setBrakePower(float value) {
    if (auto* c = car()) c->brakeTorque = std::max(0.0f, value) * kBrakeTorquePerUnit;
}
// From km/h to m/s: 36 km/h gives 10.
float CarRaceVehicle::forwardSpeed() const { return car() ? car()->forwardSpeedKmh() / 3.6f : 0; }

void CarRaceVehicle::stopForResult() {
    if (auto* c = car()) {
        c->engineTorque = 0;
        c->maxSpeed = 0;
        c->throttle = 0;
    }
    slowBodyForResult();
}

}  // namespace ks
