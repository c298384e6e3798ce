#pragma once
// VehicleSwitch and ATVSwitch: re-point a camera at another vehicle. VehicleSwitch aims the
// orbit camera at a vehicle's "CameraTarget" child; ATVSwitch makes one quad bike of a list the
// chase camera's target.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class VehicleSwitch : public Component {
public:
    // The orbit camera; it takes its target through its operation "setTarget".
    Ref<Component> cameraControl;

    // Aims the orbit camera at the child named "CameraTarget" of `vehicle`.
    void SwitchVehicle(SceneObject* vehicle);
};

class ATVSwitch : public Component {
public:
    std::vector<Ref<SceneObject>> AtvS;  // quad bike roots
    Ref<SceneObject> MyCamera;           // the object of the quad bike's chase camera

    // Makes entry `current` the chase camera's target; each entry's orbit-camera "activeControl"
    // flag becomes (its index = current).
    void CurrentBikeActive(int current);
};

}  // namespace ks
