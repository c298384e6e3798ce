/*
 * Resolves a collider to the player's vehicle and gives the stunt code one interface to both
 * controller kinds. fromContact() looks for a car controller only when it finds no motorcycle one,
 * so at most one of the two is set.
 */
#include "game/modes/stunt/stunt_vehicle.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

StuntVehicle StuntVehicle::fromContact(SceneObject& collider) {
    StuntVehicle vehicle;
    SceneObject& root = collider.root();
    // Contacts whose root lacks the Player tag get a handle with nothing set.
    if (!root.compareTag("Player")) return vehicle;
    vehicle.root = root;
    vehicle.motorcycle = root.getComponentInChildren<MotorcycleController>(true);
    if (!vehicle.motorcycle) vehicle.car = root.getComponentInChildren<CarController>(true);
    return vehicle;
}

float StuntVehicle::speedKmh() const {
    if (MotorcycleController* m = motorcycle.get()) return m->speedKmh();
    if (CarController* c = car.get()) return c->speedKmh();
    return 0.0f;
}

bool StuntVehicle::grounded() const {
    if (MotorcycleController* m = motorcycle.get()) return m->grounded();
    if (CarController* c = car.get()) return c->grounded();
    // With no controller the vehicle counts as grounded, so the trick counter sees no take-off.
    return true;
}

void StuntVehicle::setControlEnabled(bool enabled) const {
    if (MotorcycleController* m = motorcycle.get()) m->setEnabled(enabled);
    if (CarController* c = car.get()) c->setEnabled(enabled);
}

void StuntVehicle::placeAt(const RespawnPose& pose) const {
    SceneObject* target = root.get();
    if (!target) return;
    if (RigidBody* body = target->getComponentInChildren<RigidBody>(true)) {
        // Kinematic and back discards the velocity the vehicle fell with.
        body->setKinematic(true);
        body->setKinematic(false);
    }
    // Drops the z angle so the vehicle does not come back leaning: (10, 90, 30) is placed as (10,
    // 90, 0).
    const Vec3 euler = eulerFromQuat(pose.rotation);
    target->transform().setPositionAndRotation(pose.position, quatFromEuler(Vec3(euler.x, euler.y, 0)));
}

}  // namespace ks
