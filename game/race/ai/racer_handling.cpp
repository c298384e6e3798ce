/*
 * Carries out resets, crashes and boosts on a racer through whichever body and controllers it has,
 * looked up anew on each call.
 */
#include "game/race/ai/racer_handling.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/kinematic_vehicle.h"

namespace ks {

void placeRacer(SceneObject& racer, const Vec3& position, const Quat& rotation) {
    auto* body = racer.getComponent<RigidBody>();
    // Read before the move, as the speed carried over comes from the old motion.
    const Vec3 before = body ? body->velocity() : Vec3(0);
    racer.transform().setPositionAndRotation(position, rotation);
    if (!body || body->isKinematic()) return;
    const Vec3 heading = rotation * kForward;
    // Only the part of the old velocity along the new heading survives: 10 m/s at 60 degrees to it
    // leaves 5, and backward motion leaves 0.
    body->setVelocity(heading * std::max(0.0f, glm::dot(before, heading)));
    body->setAngularVelocity(Vec3(0));
}

// A motorcycle is tried first and ends the search, whereas recoverRacer clears both kinds.
bool crashRacer(SceneObject& racer) {
    if (auto* bike = racer.getComponent<MotorcycleController>()) {
        bike->crash();
        return true;
    }
    if (auto* stand = racer.getComponent<KinematicVehicle>()) {
        stand->crashedValue = true;
        return true;
    }
    return false;
}

void recoverRacer(SceneObject& racer) {
    if (auto* bike = racer.getComponent<MotorcycleController>()) bike->recover();
    if (auto* stand = racer.getComponent<KinematicVehicle>()) stand->crashedValue = false;
}

void setRacerBoost(SceneObject& racer, bool on) {
    if (auto* bike = racer.getComponent<MotorcycleController>()) bike->nitro = on;
    if (auto* car = racer.getComponent<CarController>()) car->boostInput = on ? 1.0f : 0.0f;
}

}  // namespace ks
