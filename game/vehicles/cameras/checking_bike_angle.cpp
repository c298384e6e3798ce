/*
 * A routine restarted on every enable runs the adjustment right away and then every 0.1 s. Each
 * pass finds the chase camera through the cached reference, looks up a wanted angle for the
 * object's local pitch, and moves the camera's Angle part of the way there. If the scene has no
 * chase camera yet, the pass does nothing and the next one searches again.
 */
#include "game/vehicles/cameras/checking_bike_angle.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "game/vehicles/cameras/bike_chase_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(CheckingBikeAngle) {
    type.field("lerpVal", &CheckingBikeAngle::lerpVal);
}

float CheckingBikeAngle::angleForPitch(float p) {
    if (p >= 300 && p <= 325) return 5.9f;
    if (p >= 326 && p <= 340) return 0;
    if (p >= 341 && p <= 360) return 9.9f;
    if (p >= 45 && p <= 70) return 69.5f;
    if (p >= 1 && p <= 30) return 19;
    return 17.3f;
}

BikeChaseCamera* CheckingBikeAngle::chaseCamera() {
    if (auto* found = dynamic_cast<BikeChaseCamera*>(bc.get())) return found;
    BikeChaseCamera* inScene = engine().findComponent<BikeChaseCamera>();
    bc = dynamic_cast<Component*>(inScene);
    return inScene;
}

void CheckingBikeAngle::adjustAngle() {
    BikeChaseCamera* camera = chaseCamera();
    if (!camera) return;
    temp = camera->Angle;
    const float chosen = angleForPitch(transform().localEulerAngles().x);
    // With lerpVal 0.7, Angle 17.3 and a bike pitch of 350, the row value is 9.9 and Angle becomes
    // 17.3 - 7.4 * 0.7 = 12.12.
    camera->Angle = temp + (chosen - temp) * std::clamp(lerpVal, 0.0f, 1.0f);
}

void CheckingBikeAngle::onCreate() { chaseCamera(); }

void CheckingBikeAngle::onEnable() {
    // Routines end when the object is hidden; showing it again must not leave two running.
    if (loop) stopRoutine(loop);
    loop = startRoutine(adjustEvery100ms());
}

Routine CheckingBikeAngle::adjustEvery100ms() {
    for (;;) {
        adjustAngle();
        co_await seconds(0.1);
    }
}

}  // namespace ks
