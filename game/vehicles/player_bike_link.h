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
    void setThrottle(float amount);
    void setReverseThrottle(float amount);
    void setSteering(float amount);
    void setBrake(bool on);
    bool nitro() const;
    void setNitro(bool on);

    // --- readings
    float speedKmh() const;
    int gear() const;
    bool neutral() const;
    bool automaticGearbox() const;
    float revolutions() const;
    float nitroReserve() const;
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
