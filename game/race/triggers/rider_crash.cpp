#include "game/race/triggers/rider_crash.h"

#include "engine/core/scene_object.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/kinematic_vehicle.h"

namespace ks {

bool crashMotorcycle(SceneObject& vehicle) {
    if (auto* bike = vehicle.getComponent<MotorcycleController>()) {
        bike->crash();
        return true;
    }
    if (auto* standIn = vehicle.getComponent<KinematicVehicle>()) {
        standIn->crashedValue = true;
        return true;
    }
    return false;
}

}  // namespace ks
