/*
 * Gathers the scene's vehicles once, keeps the chosen one active and passes buttons and viewer
 * keys on. The drop-down is filled in the order of the vehicles list, so an index means the same
 * vehicle in both; SwichVehicles, nextVehicle and the first fill all end in show. The vehicle on
 * show is not stored: it is read back from the objects' active state whenever it is needed.
 */
#include "game/vehicles/kit/cross_platform_control.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "game/vehicles/kit/camera_control.h"
#include "game/vehicles/kit/input_output.h"
#include "game/vehicles/kit/vehicle.h"
#include "game/vehicles/kit/vehicle_controller.h"
#include "game/vehicles/vehicle_switch.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(CrossPlatformControl) {
    type.field("isMobile", &CrossPlatformControl::isMobile)
        .field("pcInput", &CrossPlatformControl::pcInput)
        .field("mobileInput", &CrossPlatformControl::mobileInput)
        .field("vehicleSwitch", &CrossPlatformControl::vehicleSwitch)
        .field("vehiclesData", &CrossPlatformControl::vehiclesData)
        .field("cameraControl", &CrossPlatformControl::cameraControl)
        .op("SwichVehicles", &CrossPlatformControl::SwichVehicles)
        .op("nextVehicle", &CrossPlatformControl::nextVehicle)
        .op("GasDown", &CrossPlatformControl::GasDown)
        .op("GasUp", &CrossPlatformControl::GasUp)
        .op("BrakeDown", &CrossPlatformControl::BrakeDown)
        .op("BrakeUp", &CrossPlatformControl::BrakeUp)
        .op("LeftDown", &CrossPlatformControl::LeftDown)
        .op("RightDown", &CrossPlatformControl::RightDown)
        .op("SteerUp", &CrossPlatformControl::SteerUp);
}

namespace {
constexpr int kPadNextVehicleButton = 3;  // Y
}  // namespace

void CrossPlatformControl::onCreate() {
    // A camera assigned beforehand wins; the shared instance is a fallback, and the reference
    // stays empty if no camera control has been created by now.
    if (!cameraControl) cameraControl = CameraControl::instance.get();
    // The switch re-targets whatever camera component it holds by name; make it this viewer's.
    if (VehicleSwitch* aim = vehicleSwitch.get(); aim && cameraControl) aim->cameraControl = cameraControl.get();
    vehicles.clear();
    for (Vehicle* vehicle : engine().findComponents<Vehicle>(true)) vehicles.emplace_back(vehicle);
    if (Dropdown* list = vehiclesData.get()) list->clearOptions();
    // Setting the flag beforehand brings up the touch controls on a desktop too, but clearing it
    // can't remove them on a phone.
    isMobile = platformIsMobile() || isMobile;
    if (SceneObject* touch = mobileInput.get()) touch->setActive(isMobile);
    if (SceneObject* keys = pcInput.get()) keys->setActive(!isMobile);
}

void CrossPlatformControl::onStart() { startRoutine(fillAfterAFrame()); }

Routine CrossPlatformControl::fillAfterAFrame() {
    // The vehicles finish setting themselves up in their first frame.
    co_await nextFrame();
    std::vector<std::string> names;
    // A vehicle that is gone still adds an empty name, which keeps the names in line with the
    // indices of vehicles.
    for (const Ref<Vehicle>& vehicle : vehicles) names.push_back(vehicle ? vehicle->object().name() : "");
    // The list's size stands for "not found yet" and ends the inner loop once a match is made.
    size_t first = names.size();
    // The outer loop goes by preference, not by list order: with the quad at 0 and the motocross
    // bike at 1, first becomes 1. If neither name occurs, the first vehicle is taken.
    for (const char* wanted : {"MotocrossBikeTemplate", "SportQuadTemplate"}) {
        for (size_t i = 0; i < names.size() && first == names.size(); ++i)
            if (names[i] == wanted) first = i;
    }
    if (first == names.size() && !names.empty()) first = 0;
    if (Dropdown* list = vehiclesData.get()) {
        list->addOptions(names);
        // The drop-down is bound to SwichVehicles; a silent change leaves the single call to show
        // below to do the work.
        if (first < names.size()) list->setValueWithoutNotify(static_cast<int>(first));
    }
    if (first < names.size()) show(first);
}

// The others are hidden before the chosen one is activated, so two vehicles from the list are not
// on show together. If the chosen entry is gone, the others are still hidden and the camera keeps
// its target.
void CrossPlatformControl::show(size_t index) {
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (Vehicle* vehicle = vehicles[i].get(); vehicle && i != index) ActivateVehicle(false, vehicle);
    Vehicle* chosen = index < vehicles.size() ? vehicles[index].get() : nullptr;
    if (!chosen) return;
    ActivateVehicle(true, chosen);
    // The switch does the aiming when there is one, through the camera that onCreate gave it; the
    // camera is aimed directly only without a switch.
    if (VehicleSwitch* aim = vehicleSwitch.get()) aim->SwitchVehicle(&chosen->object());
    else if (CameraControl* camera = cameraControl.get()) camera->setTarget(&chosen->object());
}

void CrossPlatformControl::SwichVehicles() {
    const Dropdown* list = vehiclesData.get();
    if (!list) return;
    const int chosen = list->value;
    // An index outside the list is logged and refused, which leaves the current vehicle on show.
    if (chosen < 0 || static_cast<size_t>(chosen) >= vehicles.size()) {
        Log::warning("CrossPlatformControl: no vehicle " + std::to_string(chosen) + " among " +
                     std::to_string(vehicles.size()));
        return;
    }
    show(static_cast<size_t>(chosen));
}

void CrossPlatformControl::ActivateVehicle(bool on, Vehicle* vehicle) {
    if (vehicle) vehicle->object().setActive(on);
}

Vehicle* CrossPlatformControl::shownVehicle() const {
    for (const Ref<Vehicle>& vehicle : vehicles)
        if (vehicle && vehicle->object().activeInHierarchy()) return vehicle.get();
    return nullptr;
}

VehicleController* CrossPlatformControl::shownController() const {
    Vehicle* vehicle = shownVehicle();
    return vehicle ? vehicle->getComponent<VehicleController>() : nullptr;
}

// Takes the press as a pointer to a member function, so that the buttons share one lookup and one
// null check. With no vehicle on show, or no controller on it, the press is dropped.
void CrossPlatformControl::relay(void (VehicleController::*press)()) const {
    if (VehicleController* controller = shownController()) (controller->*press)();
}

void CrossPlatformControl::GasDown() { relay(&VehicleController::GasDown); }
void CrossPlatformControl::GasUp() { relay(&VehicleController::GasUp); }
void CrossPlatformControl::BrakeDown() { relay(&VehicleController::BrakeDown); }
void CrossPlatformControl::BrakeUp() { relay(&VehicleController::BrakeUp); }
void CrossPlatformControl::LeftDown() { relay(&VehicleController::LeftDown); }
void CrossPlatformControl::RightDown() { relay(&VehicleController::RightDown); }
void CrossPlatformControl::SteerUp() { relay(&VehicleController::SteerUp); }

void CrossPlatformControl::nextVehicle() {
    if (vehicles.empty()) return;
    // With nothing on show the count starts from 0, and if several are active the last one counts.
    size_t shown = 0;
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i] && vehicles[i]->object().activeInHierarchy()) shown = i;
    // The remainder wraps the end to the start: with three vehicles and index 2 on show, (2 + 1) %
    // 3 gives 0. The check for an empty list above prevents a division by zero.
    const size_t next = (shown + 1) % vehicles.size();
    if (Dropdown* list = vehiclesData.get()) list->setValueWithoutNotify(static_cast<int>(next));
    show(next);
}

void CrossPlatformControl::onFrame() {
    const InputService& input = engine().service<InputService>();
    if (input.getKeyDown("c")) {
        if (CameraControl* camera = cameraControl.get()) camera->toggleFollow();
    }
    // Keys and pads have no pointer for the drop-down: V and the pad's Y step through it.
    if (input.getKeyDown("v") || input.getJoystickButtonDown(kPadNextVehicleButton)) nextVehicle();
}

}  // namespace ks::kit
