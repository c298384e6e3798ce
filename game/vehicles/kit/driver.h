#pragma once
// Driver: the rider of a wheel-system vehicle. While someone rides and the vehicle stands up
// and rolls forward, the rider leans a few degrees into the slope of the vehicle's roll;
// ActivatePhysics throws the rider off as a ragdoll (a crash).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {
class Animator;
class SceneObject;
}  // namespace ks

namespace ks::kit {

class DriverPhysics;
class Steering;
class Vehicle;
class VehicleController;

class Driver : public Component {
public:
    Ref<DriverPhysics> driverPhysics;
    Ref<VehicleController> vehicleController;
    Ref<Steering> steering;
    Ref<Vehicle> vehicle;
    Ref<SceneObject> driverIK;  // the vehicle's child "DriverIK"
    Ref<SceneObject> driver;    // this object's child "Driver"
    Ref<Animator> animator;
    float deltaAngleOfRoll = 5;
    float angleOfRollDirection = 1;
    float angleOfRoll = 0;

    // Switches the rider to the ragdoll.
    void ActivatePhysics();

    void onCreate() override;
    void onPhysicsStep() override;

private:
    float shownRoll = 0;
};

}  // namespace ks::kit
