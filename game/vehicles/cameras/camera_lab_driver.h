#pragma once
// CameraLabDriver: a stand-in bike for looking at the chase camera without the vehicle physics:
// it drives its object round a circle at a set speed (optionally up and down a slope pattern),
// can fake a crash at a given time, and films itself with the bike chase camera. The
// "CameraLab" scene uses it; CheckingBikeAngle finds it like it finds the bike camera.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/cameras/bike_chase_camera.h"

namespace ks {

class Camera;

class CameraLabDriver : public Component, public BikeChaseCamera {
public:
    Ref<Camera> camera;                        // the camera that films the stand-in
    Ref<SceneObject> rider;                    // looked at during the fake crash
    std::vector<Ref<SceneObject>> cameraSwitchView;
    float radius = 30;                         // metres
    float speedKmh = 60;
    float hillPitch = 0;                       // degrees of the up-and-down pitch pattern
    float crashAt = -1;                        // seconds after start; negative = never

    // Cycles the camera views like the C key does.
    void CameraSwitch() { switchToNextView(cameraSwitchView.size()); }
    // True once the fake crash has happened.
    bool crashed() const { return crashStarted; }

    void onPhysicsStep() override;
    void onLateFrame() override;

private:
    float angle = 0;       // radians round the circle
    float driven = 0;      // seconds driven
    bool crashStarted = false;
};

}  // namespace ks
