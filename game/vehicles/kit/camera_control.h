#pragma once
// CameraControl: the vehicle viewer's camera. It either follows the target from behind with
// damped distance, height and aim, or orbits it under the pointer (mouse drag or a finger) and
// a gamepad's right stick, zooming with the scroll wheel. Holding Space holds the orbit still.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {
class SceneObject;
}

namespace ks::kit {

class CameraControl : public Component {
public:
    // The first camera control created, empty when there is none.
    static Ref<CameraControl> instance;

    std::vector<Ref<SceneObject>> cameraSwitchView;  // fixed views to switch to
    bool activeControl = true;
    int Switch = 0;  // 0: on the target; k: fixed view k - 1
    Ref<SceneObject> target;
    float distance = 10;
    float minDistance = 1.5f;
    float maxDistance = 15;
    float maxSpeed = 0.3f;  // orbit degrees per pixel of pointer travel
    float yMin = 0;
    float yMax = 80;
    float x = 0;  // orbit yaw, degrees
    float y = 20; // orbit pitch, degrees
    bool control = true;
    float touchStartDistance = 0;
    Vec2 touchStartPosition{0};
    float touchSpeed = 0;
    bool isFollow = false;
    float zDistance = 5;
    float yDistance = 2;
    Vec3 zDisplacement{0};
    Vec3 yDisplacement{0};
    Vec3 targetPosition{0};
    float rotationDamping = 2;
    float yDamping = 1;
    Quat lookRotation{1, 0, 0, 0};
    float stickDegreesPerSecond = 120;  // orbit speed of a pad's right stick at full tilt

    // Aims at another object.
    void setTarget(SceneObject* newTarget);
    // Goes to the next fixed view (and back to the target after the last).
    void CameraSwitch();
    void CameraSwitchAnimStart() { activeControl = false; }
    void CameraSwitchAnimEnd() { activeControl = true; }
    // Aims at fixed view Switch - 1.
    void setCameraSideView();
    // Switches between following and orbiting.
    void toggleFollow() { isFollow = !isFollow; }

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void onLateFrame() override;

private:
    void follow(float frameTime);
    void orbit(float frameTime);
    void zoom(float frameTime);
    bool followPlaced = false;
};

}  // namespace ks::kit
