#pragma once
// StuntVehicle: the player's vehicle as a stunt volume finds it at the moment of contact. A
// respawn replaces the vehicle and the quad bike has no motorcycle controller, so nothing is
// cached between contacts: each contact looks again from the entering collider's root, and a
// root with neither controller is no vehicle (no trick).
#include "engine/core/ref.h"

namespace ks {

class CarController;
class MotorcycleController;
class SceneObject;
struct RespawnPose;

class StuntVehicle {
public:
    // The vehicle whose root holds `collider`, if that root is tagged "Player" and drives a
    // motorcycle or car controller; else an empty vehicle.
    static StuntVehicle fromContact(SceneObject& collider);

    explicit operator bool() const { return root && (motorcycle || car); }
    bool quadBike() const { return !motorcycle && car; }
    SceneObject* rootObject() const { return root.get(); }
    MotorcycleController* bike() const { return motorcycle.get(); }
    CarController* quad() const { return car.get(); }

    // km/h along the vehicle's motion, 0 for an empty vehicle.
    float speedKmh() const;
    // Whether a wheel touches ground (an empty vehicle counts as grounded: no air trick).
    bool grounded() const;
    // Hands the controls to a scripted section (false) and back (true).
    void setControlEnabled(bool enabled) const;
    // Puts the whole vehicle, not the part that touched the volume, at the pose, upright and with
    // the speed it fell with discarded.
    void placeAt(const RespawnPose& pose) const;

private:
    Ref<SceneObject> root;
    Ref<MotorcycleController> motorcycle;
    Ref<CarController> car;
};

}  // namespace ks
