/*
 * Carries control inputs to one bike and reads its gauges back, through whichever controller bind
 * finds. A MotorcycleController takes precedence; otherwise calls go through the RaceVehicle
 * interface, and with neither the readings return fixed fallbacks. Throttle, steering and brake
 * are remembered here because the race interface wants them together, so a change to one resends
 * all three. Call bind first, since until then inputs reach no bike.
 */
#include "game/vehicles/player_bike_link.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/race_vehicle.h"

namespace ks {

namespace {
// Lives as long as the program, so switchViews can return a reference to it.
const std::vector<Ref<SceneObject>> kNoViews;

// Gives nullptr both for an empty reference and for a component that doesn't implement
// RaceVehicle, so callers test the result.
RaceVehicle* asRaceVehicle(const Ref<Component>& component) { return dynamic_cast<RaceVehicle*>(component.get()); }
}  // namespace

// Replaces all the references together, so nothing of the previous bike stays linked; null clears
// them. Remembered inputs are kept and are not sent by this call.
void PlayerBikeLink::bind(SceneObject* bike) {
    bikeObject = bike;
    motorcycleController = bike ? bike->getComponentInChildren<MotorcycleController>() : nullptr;
    raceController = bike ? raceVehicleComponent(*bike) : nullptr;
    physicsBody = bike ? bike->getComponentInChildren<RigidBody>() : nullptr;
}

bool PlayerBikeLink::bound() const { return motorcycleController.get() || raceController.get(); }

void PlayerBikeLink::pushRaceInputs() {
    // The race interface takes all three inputs at once; only the stand-in model needs this.
    if (motorcycleController) return;
    // Negative throttle turns into full brake with no drive: -0.3 is sent as throttle 0 and brake
    // 1.
    if (RaceVehicle* race = asRaceVehicle(raceController)) race->setInputs(std::max(throttle, 0.0f), steering,
                                                                             brake || throttle < 0 ? 1.0f : 0.0f);
}

void PlayerBikeLink::setThrottle(float amount) {
    throttle = amount;
    if (auto* bike = motorcycleController.get()) bike->throttle = amount;
    pushRaceInputs();
}

void PlayerBikeLink::setReverseThrottle(float amount) {
    if (auto* bike = motorcycleController.get()) bike->reverseThrottle = amount;
}

void PlayerBikeLink::setSteering(float amount) {
    // The finite test is needed because clamping would let a NaN through. Infinity also becomes 0,
    // while 1.7 becomes 1.
    steering = std::isfinite(amount) ? std::clamp(amount, -1.0f, 1.0f) : 0.0f;
    if (auto* bike = motorcycleController.get()) bike->steering = steering;
    pushRaceInputs();
}

void PlayerBikeLink::setBrake(bool on) {
    brake = on;
    if (auto* bike = motorcycleController.get()) bike->brake = on;
    pushRaceInputs();
}

bool PlayerBikeLink::nitro() const {
    if (auto* bike = motorcycleController.get()) return bike->nitro;
    return standInNitro;
}

void PlayerBikeLink::setNitro(bool on) {
    if (auto* bike = motorcycleController.get()) bike->nitro = on;
    // Stored with either kind of bike, but nitro() reads the motorcycle's own flag while there is
    // one.
    standInNitro = on;
}

float PlayerBikeLink::speedKmh() const {
    if (auto* bike = motorcycleController.get()) return bike->speedKmh();
    // The factor 3.6 turns m/s into km/h, so rolling back at -10 m/s reads as 36.
    if (RaceVehicle* race = asRaceVehicle(raceController)) return std::abs(race->forwardSpeed()) * 3.6f;
    return 0;
}

int PlayerBikeLink::gear() const {
    if (auto* bike = motorcycleController.get()) return bike->gear();
    // The 0.1 m/s margin keeps small backward jitter at a standstill from showing reverse.
    if (RaceVehicle* race = asRaceVehicle(raceController)) return race->forwardSpeed() < -0.1f ? 0 : 1;
    return 1;
}

bool PlayerBikeLink::neutral() const {
    auto* bike = motorcycleController.get();
    return bike && bike->neutral();
}

bool PlayerBikeLink::automaticGearbox() const {
    auto* bike = motorcycleController.get();
    return !bike || bike->automaticGearbox;
}

float PlayerBikeLink::revolutions() const {
    if (auto* bike = motorcycleController.get()) return bike->revolutions();
    // The stand-in has no engine: an idle-to-redline sweep with speed keeps the needle honest about pace.
    return std::min(900.0f + speedKmh() * 45.0f, 9000.0f);
}

float PlayerBikeLink::nitroReserve() const {
    if (auto* bike = motorcycleController.get()) return bike->nitroReserve;
    return 0;
}

bool PlayerBikeLink::crashed() const {
    if (auto* bike = motorcycleController.get()) return bike->crashed();
    if (RaceVehicle* race = asRaceVehicle(raceController)) return race->crashed();
    return false;
}

SceneObject* PlayerBikeLink::rider() const {
    // A motorcycle with an empty rider reference falls through to the bike object as well, so the
    // result is null only when that is gone too.
    if (auto* bike = motorcycleController.get())
        if (SceneObject* body = bike->rider.get()) return body;
    return bikeObject.get();
}

const std::vector<Ref<SceneObject>>& PlayerBikeLink::switchViews() const {
    if (auto* bike = motorcycleController.get()) return bike->switchViews;
    return kNoViews;
}

}  // namespace ks
