#include "game/race/race_vehicle.h"

#include "engine/core/scene_object.h"

namespace ks {

Component* raceVehicleComponent(const SceneObject& object) {
    for (Component* c : object.allComponents())
        if (dynamic_cast<RaceVehicle*>(c)) return c;
    return nullptr;
}

RaceVehicle* findRaceVehicle(const SceneObject& object) {
    return dynamic_cast<RaceVehicle*>(raceVehicleComponent(object));
}

}  // namespace ks
