/*
 * Once per frame the devices are read and compared with the last state sent, and only a change is
 * passed on. The private throttle, steer and nitro methods then pick the route by the vehicle kind
 * in the settings store: the bike camera's operations, or the Atv operations that on-screen
 * buttons also call. Quad bike inputs are remembered and pushed together to whatever vehicle the
 * quad camera follows. Pausing goes to the HUD controller by button name, and the pause panel's
 * visibility decides between pause and resume.
 */
#include "game/vehicles/controls/player_driving_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/vehicles/car_chase_camera.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "game/race/race_vehicle.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(PlayerDrivingInput) {
    type.field("bikeCamera", &PlayerDrivingInput::bikeCamera)
        .field("atvCamera", &PlayerDrivingInput::atvCamera)
        .field("hudController", &PlayerDrivingInput::hudController)
        .op("AtvThrottle", &PlayerDrivingInput::AtvThrottle)
        .op("AtvSteer", &PlayerDrivingInput::AtvSteer)
        .op("AtvHandBrake", &PlayerDrivingInput::AtvHandBrake)
        .op("AtvNitro", &PlayerDrivingInput::AtvNitro)
        .op("Pause", &PlayerDrivingInput::Pause)
        .op("TogglePause", &PlayerDrivingInput::TogglePause)
        .op("CameraView", &PlayerDrivingInput::CameraView);
}

BikeCamera* PlayerDrivingInput::bike() {
    // The scene's instance is looked up only while the reference is empty, so a camera assigned in
    // the scene takes precedence.
    if (!bikeCamera) bikeCamera = BikeCamera::instance;
    return bikeCamera.get();
}

// The driven vehicle is the one the quad camera follows, so without a camera or a target there is
// nothing to drive.
CarController* PlayerDrivingInput::quadBike() const {
    SceneObject* followed = atvCamera ? atvCamera->target.get() : nullptr;
    return followed ? followed->getComponentInChildren<CarController>() : nullptr;
}

// The store is read on each call, so a new vehicle selection takes effect without being passed on
// to this component.
bool PlayerDrivingInput::riding(const char* kind) const {
    return engine().store().getString(keys::vehicleSelection) == kind;
}

// All three values go out on every change because the race interface takes them in one call. That
// interface gets no negative throttle: -0.4 is sent as throttle 0 with brake 1, while the car
// controller receives -0.4 itself.
void PlayerDrivingInput::pushQuadBikeInputs() {
    SceneObject* followed = atvCamera ? atvCamera->target.get() : nullptr;
    if (!followed) return;
    if (CarController* car = followed->getComponentInChildren<CarController>()) {
        car->throttle = quadThrottle;
        car->steering = quadSteering;
        car->handbrake = quadHandBrake;
        return;
    }
    // A quad bike on the light stand-in model takes the three inputs through the race interface.
    if (RaceVehicle* race = findRaceVehicle(*followed))
        race->setInputs(std::max(quadThrottle, 0.0f), quadSteering, quadHandBrake || quadThrottle < 0 ? 1.0f : 0.0f);
}

void PlayerDrivingInput::AtvThrottle(float amount) {
    // The finite check must come before the clamp, because std::clamp returns NaN unchanged.
    // Infinity also counts as let go, not as full throttle.
    quadThrottle = std::isfinite(amount) ? std::clamp(amount, -1.0f, 1.0f) : 0;
    pushQuadBikeInputs();
}

void PlayerDrivingInput::AtvSteer(float amount) {
    quadSteering = std::isfinite(amount) ? std::clamp(amount, -1.0f, 1.0f) : 0;
    pushQuadBikeInputs();
}

void PlayerDrivingInput::AtvHandBrake(bool on) {
    quadHandBrake = on;
    pushQuadBikeInputs();
}

void PlayerDrivingInput::AtvNitro(bool on) {
    // Boost is written straight to the car controller and not remembered, so a vehicle without one
    // ignores it.
    if (CarController* car = quadBike()) car->boostInput = on ? 1.0f : 0.0f;
}

void PlayerDrivingInput::Pause() { hudButton("pause"); }

void PlayerDrivingInput::TogglePause() { hudButton(pausePanelShown() ? "resume" : "pause"); }

bool PlayerDrivingInput::pausePanelShown() const {
    const SceneObject* hud = hudController.get();
    const UIController* controller = hud ? hud->getComponent<UIController>() : nullptr;
    // The size is checked before indexing, so a controller with fewer panels counts as not paused
    // and TogglePause then asks for "pause".
    if (!controller || controller->panels.size() <= kPauseSlot) return false;
    const SceneObject* panel = controller->panels[kPauseSlot].get();
    return panel && panel->activeInHierarchy();
}

void PlayerDrivingInput::hudButton(const char* name) {
    SceneObject* hud = hudController.get();
    // The controller is reached by component name and invoked through its "btnEvents" operation,
    // with the button name as the argument. When it is missing, the request ends in a warning.
    Component* controller = hud ? hud->getComponentByName("UIController") : nullptr;
    if (!controller) {
        Log::warning(std::string("PlayerDrivingInput: no UIController for \"") + name + "\"");
        return;
    }
    controller->invoke("btnEvents", OpArg(std::string(name)));
}

void PlayerDrivingInput::CameraView() {
    if (riding(vehicle_kind::Bike))
        if (BikeCamera* camera = bike()) camera->CameraSwitch();
}

void PlayerDrivingInput::throttle(float amount) {
    if (riding(vehicle_kind::Bike)) {
        if (BikeCamera* camera = bike()) camera->BikeAccelForward(amount);
    } else if (riding(vehicle_kind::Atv)) {
        AtvThrottle(amount);
    }
}

void PlayerDrivingInput::steer(float amount) {
    if (riding(vehicle_kind::Bike)) {
        // Centred steering has its own bike operation, so exactly 0 must arrive here; onFrame
        // rounds tiny axis values to 0 for this reason.
        if (BikeCamera* camera = bike()) amount == 0 ? camera->bikesteerup() : camera->BikeSteer(amount);
    } else if (riding(vehicle_kind::Atv)) {
        AtvSteer(amount);
    }
}

void PlayerDrivingInput::nitro(bool on) {
    if (riding(vehicle_kind::Bike)) {
        // The bike's nitro is a toggle: one press switches it on, the next off.
        if (on)
            if (BikeCamera* camera = bike()) camera->BikeShift(true);
    } else if (riding(vehicle_kind::Atv)) {
        // Unlike the bike, the quad bike needs both edges, since letting go is what ends its
        // boost.
        AtvNitro(on);
    }
}

void PlayerDrivingInput::onFrame() {
    // Race setup points only the bike camera at the new vehicle; the quad bike's camera follows it here.
    if (atvCamera && !atvCamera->target && riding(vehicle_kind::Atv))
        if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get(); spawn && spawn->player)
            atvCamera->setTarget(spawn->player.get());
    const InputService* input = engine().findService<InputService>();
    if (!input) return;
    const bool accelerate = input->getKey("w") || input->getKey("up") || input->getJoystickButton(0);
    const bool brake = input->getKey("s") || input->getKey("down") || input->getJoystickButton(2);
    // Either key changing sends the combined result again. Holding both gives 1; letting go of
    // accelerate while brake is still held then gives -1, and releasing that gives 0.
    if (accelerate != accelerating || brake != braking) {
        accelerating = accelerate;
        braking = brake;
        throttle(accelerate ? 1.0f : brake ? -1.0f : 0.0f);
    }
    // Tilt steering reads the device in the bike camera; the keys would fight it.
    const bool tilt = engine().store().getInt(keys::controls) == 1 && riding(vehicle_kind::Bike);
    const float wanted = tilt ? 0.0f : input->getAxis("Horizontal");
    // Changes of 0.01 or less are not sent, which filters stick jitter: after 0.30 was sent, 0.305
    // is ignored and 0.32 goes out. The comparison is with the last sent value, so a slow drift
    // still gets through once it adds up.
    if (!tilt && std::abs(wanted - steering) > 0.01f) {
        steering = std::abs(wanted) < 0.01f ? 0.0f : wanted;
        steer(steering);
    }
    const bool boost = input->getKey("left shift") || input->getKey("n") || input->getJoystickButton(5);
    // The state is compared across all three buttons together, so pressing N while Left Shift is
    // held does not toggle the bike's nitro again.
    if (boost != boosting) {
        boosting = boost;
        nitro(boost);
    }
    if (input->getJoystickButtonDown(3)) CameraView();
    // A result panel has its own buttons: pausing over it would unfreeze a lost race on resume.
    const RaceManager* race = RaceManager::Instance.get();
    // Requiring released() keeps the pause keys working before the race is released, whatever
    // start_timer holds. Without a race manager they work too.
    const bool raceOver = race && race->released() && !race->start_timer;
    if (!raceOver && (input->getKeyDown("escape") || input->getKeyDown("p") || input->getJoystickButtonDown(7)))
        TogglePause();
}

}  // namespace ks
