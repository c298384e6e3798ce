#include "game/race/race_vehicle.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ks {

// Asked of every racer several times a step: the object's remembered look-ups answer without
// copying its component list or casting each entry.
Component* raceVehicleComponent(const SceneObject& object) {
    RaceVehicle* vehicle = object.getComponent<RaceVehicle>();
    return vehicle ? dynamic_cast<Component*>(vehicle) : nullptr;
}

RaceVehicle* findRaceVehicle(const SceneObject& object) { return object.getComponent<RaceVehicle>(); }

void freezePhysicsVehicle(SceneObject& vehicle) {
    if (auto* body = vehicle.getComponentInChildren<RigidBody>(true)) body->setKinematic(true);
    for (Collider* collider : vehicle.getComponentsInChildren<Collider>(true))
        if (!collider->isTrigger()) collider->setEnabled(false);
}

}  // namespace ks
