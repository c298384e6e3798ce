/*
 * Points cameras at another vehicle, either by calling a named operation on an orbit camera or by
 * setting a chase camera's target directly. The list variant also updates a control flag on its
 * vehicles, so that only the chosen one has it on.
 */
#include "game/vehicles/vehicle_switch.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/car_chase_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(VehicleSwitch) {
    type.field("cameraControl", &VehicleSwitch::cameraControl).op("SwitchVehicle", &VehicleSwitch::SwitchVehicle);
}

KS_REGISTER_COMPONENT(ATVSwitch) {
    type.field("AtvS", &ATVSwitch::AtvS).field("MyCamera", &ATVSwitch::MyCamera)
        .op("CurrentBikeActive", &ATVSwitch::CurrentBikeActive);
}

void VehicleSwitch::SwitchVehicle(SceneObject* vehicle) {
    Component* camera = cameraControl.get();
    if (!vehicle || !camera) return;
    SceneObject* aim = vehicle->findChild("CameraTarget");
    if (!aim) {
        Log::warning("VehicleSwitch: '" + vehicle->name() + "' has no child \"CameraTarget\"");
        return;
    }
    // The camera is held as a plain Component, so the target is passed by operation name and this
    // code needs no orbit camera type.
    camera->invoke("setTarget", OpArg(aim));
}

namespace {
// The orbit camera's bool field "activeControl" on a vehicle, set through the registry.
void setOrbitCameraControl(SceneObject& vehicle, bool active) {
    // A component must have both the bool field and a "setTarget" operation to be changed; one
    // with only an "activeControl" field keeps its value.
    for (Component* c : vehicle.allComponents())
        if (const FieldInfo* field = c->type() ? c->type()->field("activeControl") : nullptr)
            if (field->setBool && c->type()->op("setTarget")) field->setBool(*c, active);
}
}  // namespace

void ATVSwitch::CurrentBikeActive(int current) {
    CarChaseCamera* chase = MyCamera ? MyCamera->getComponent<CarChaseCamera>() : nullptr;
    // A bad index only warns. The loop still runs, clearing the flag on every entry, while the
    // chase camera keeps its target.
    if (current < 0 || static_cast<size_t>(current) >= AtvS.size())
        Log::warning("ATVSwitch: quad bike " + std::to_string(current) + " is outside the list of " +
                     std::to_string(AtvS.size()));
    for (size_t i = 0; i < AtvS.size(); ++i) {
        SceneObject* atv = AtvS[i].get();
        if (!atv) continue;
        const bool chosen = static_cast<int>(i) == current;
        if (chosen && chase) chase->setTarget(atv);
        setOrbitCameraControl(*atv, chosen);
    }
}

}  // namespace ks
