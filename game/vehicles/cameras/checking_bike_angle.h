#pragma once
// CheckingBikeAngle: on the bike template; every 0.1 s it eases the chase camera's pitch
// (`Angle`) toward a value picked from the bike's own pitch, so the camera looks down more on a
// climb and less on a descent.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class BikeChaseCamera;

class CheckingBikeAngle : public Component {
public:
    // The component holding the chase camera (a BikeChaseCamera); found in the scene when empty.
    Ref<Component> bc;
    float lerpVal = 0.7f;
    float temp = 0;

    // --- the rule
    // The camera pitch wanted for a bike pitch in [0, 360): the first matching row of
    // [300,325] 5.9, [326,340] 0, [341,360] 9.9, [45,70] 69.5, [1,30] 19, else 17.3.
    static float angleForPitch(float pitch);
    // One adjustment step (what the 0.1 s routine runs): eases Angle toward angleForPitch of
    // this object's pitch relative to its parent. Does nothing without a chase camera.
    void adjustAngle();
    // The chase camera being tuned, or nullptr.
    BikeChaseCamera* chaseCamera();

    void onCreate() override;
    void onEnable() override;

private:
    Routine adjustEvery100ms();
    RoutineId loop = 0;
};

}  // namespace ks
