#include "game/race/race_vehicle.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ks {

Component* raceVehicleComponent(const SceneObject& object) {
    for (Component* c : object.allComponents())
        if (dynamic_cast<RaceVehicle*>(c)) return c;
    return nullptr;
}

RaceVehicle* findRaceVehicle(const SceneObject& object) {
    return dynamic_cast<RaceVehicle*>(raceVehicleComponent(object));
}

void freezePhysicsVehicle(SceneObject& vehicle) {
    if (auto* body = vehicle.getComponentInChildren<RigidBody>(true)) body->setKinematic(true);
    for (Collider* collider : vehicle.getComponentsInChildren<Collider>(true))
        if (!collider->isTrigger()) collider->setEnabled(false);
}

}  // namespace ks
