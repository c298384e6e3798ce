#pragma once
// PlayerBikeLink: what the bike controls and the bike HUD set on, and read from, the player's
// bike. It talks to the bike's MotorcycleController when there is one; a bike driven by another
// race controller (the light stand-in model) gets throttle, steering and brake through the race
// interface, and reads as a bike without gearbox or nitro of its own.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Component;
class MotorcycleController;
class RigidBody;
class SceneObject;

class PlayerBikeLink {
public:
    // --- binding
    // Binds to the controller on `bike` (or on its children); empty when `bike` is null.
    void bind(SceneObject* bike);
    // True when bound to a controller of either kind.
    bool bound() const;
    // The motorcycle controller, or nullptr (the stand-in model has none).
    MotorcycleController* motorcycle() const { return motorcycleController.get(); }
    // The bike's physics body, or nullptr.
    RigidBody* body() const { return physicsBody.get(); }

    // --- inputs
    // Sets the forward throttle, -1..1 (below 0 brakes).
    void setThrottle(float amount);
    // Sets the reverse throttle, 0..1 (the motorcycle only).
    void setReverseThrottle(float amount);
    // Sets the steering, held within -1..1 (a non-number steers straight).
    void setSteering(float amount);
    // Sets the hand brake.
    void setBrake(bool on);
    // The nitro flag.
    bool nitro() const;
    // Sets the nitro flag.
    void setNitro(bool on);

    // --- readings
    // The speed in km/h, never negative.
    float speedKmh() const;
    // The current gear (0 reverse); the stand-in reads 1 going forward and 0 rolling back.
    int gear() const;
    // True while no gear is engaged (manual gearbox).
    bool neutral() const;
    // True with the automatic gearbox (always for the stand-in).
    bool automaticGearbox() const;
    // Motor revolutions per minute (the stand-in's are estimated from its speed).
    float revolutions() const;
    // The nitro reserve, 0..100 (0 for the stand-in, which has none).
    float nitroReserve() const;
    // True while the rider is down.
    bool crashed() const;
    // The rider's object (the bike itself when the controller names none).
    SceneObject* rider() const;
    // The controller's fixed camera views (empty for the stand-in).
    const std::vector<Ref<SceneObject>>& switchViews() const;

private:
    void pushRaceInputs();
    Ref<SceneObject> bikeObject;
    Ref<MotorcycleController> motorcycleController;
    Ref<Component> raceController;
    Ref<RigidBody> physicsBody;
    float throttle = 0, steering = 0;
    bool brake = false, standInNitro = false;
};

}  // namespace ks
