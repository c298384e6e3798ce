#include "game/race/car_race_vehicle.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/car_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(CarRaceVehicle) {}

CarController* CarRaceVehicle::car() const { return getComponent<CarController>(); }

void CarRaceVehicle::setActiveControl(bool value) {
    active = value;
    if (auto* c = car()) {
        c->handbrake = !value;
        if (!value) c->throttle = 0;
    }
}
void CarRaceVehicle::setInputs(float throttle, float steering, float brake) {
    auto* c = car();
    if (!c || !active) return;
    c->throttle = brake > 0.5f ? -1.0f : throttle;
    c->steering = steering;
}
float CarRaceVehicle::enginePower() const { return car() ? car()->engineTorque : 0; }
void CarRaceVehicle::setEnginePower(float value) {
    if (auto* c = car()) c->engineTorque = value;
}
float CarRaceVehicle::shiftPower() const { return car() ? car()->boostTorque : 0; }
void CarRaceVehicle::setShiftPower(float value) {
    if (auto* c = car()) c->boostTorque = value;
}
float CarRaceVehicle::forwardSpeedLimit() const { return car() ? car()->maxSpeed : 0; }
void CarRaceVehicle::setForwardSpeedLimit(float value) {
    if (auto* c = car()) c->maxSpeed = value;
}
float CarRaceVehicle::brakePower() const { return car() ? car()->brakeTorque : 0; }
void CarRaceVehicle::setBrakePower(float value) {
    if (auto* c = car()) c->brakeTorque = value;
}
float CarRaceVehicle::forwardSpeed() const { return car() ? car()->forwardSpeedKmh() / 3.6f : 0; }

void CarRaceVehicle::stopForResult() {
    if (auto* c = car()) {
        c->engineTorque = 0;
        c->maxSpeed = 0;
        c->throttle = 0;
    }
    if (auto* body = getComponent<RigidBody>()) body->setVelocity(body->velocity() * 0.25f);
}

void CarRaceVehicle::freeze() {
    if (auto* body = getComponent<RigidBody>()) body->setKinematic(true);
}

}  // namespace ks
