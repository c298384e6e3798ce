#pragma once
// CrossPlatformControl: the vehicle viewer's chooser. It lists the scene's wheel-system vehicles
// in a drop-down, shows one at a time (the motocross bike first), points the orbit camera at it,
// shows the on-screen controls on phones and the keyboard help elsewhere, and relays the
// on-screen buttons to the vehicle on show. Key C switches the camera between orbit and follow;
// V (or a pad's Y) steps to the next vehicle.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {
class Dropdown;
class SceneObject;
class VehicleSwitch;
}  // namespace ks

namespace ks::kit {

class CameraControl;
class Vehicle;
class VehicleController;

class CrossPlatformControl : public Component {
public:
    bool isMobile = false;
    Ref<SceneObject> pcInput;
    Ref<SceneObject> mobileInput;
    std::vector<Ref<Vehicle>> vehicles;
    Ref<VehicleSwitch> vehicleSwitch;
    Ref<Dropdown> vehiclesData;
    Ref<CameraControl> cameraControl;

    // Shows the vehicle chosen in the drop-down (bound to it).
    void SwichVehicles();
    // Shows the next vehicle of the list (and chooses it in the drop-down).
    void nextVehicle();
    // Shows or hides one vehicle.
    void ActivateVehicle(bool on, Vehicle* vehicle);
    // The vehicle on show, or nullptr.
    Vehicle* shownVehicle() const;

    // On-screen buttons, relayed to the vehicle on show.
    void GasDown();
    void GasUp();
    void BrakeDown();
    void BrakeUp();
    void LeftDown();
    void RightDown();
    void SteerUp();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    Routine fillAfterAFrame();
    void show(size_t index);
    VehicleController* shownController() const;
    // Passes an on-screen button to the controller of the vehicle on show.
    void relay(void (VehicleController::*press)()) const;
};

}  // namespace ks::kit
