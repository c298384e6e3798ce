#pragma once
// SmoothFollow: the adventure motorcycle's camera. It keeps a fixed world heading
// (`camera_rotaion`) instead of turning with the bike, follows the bike's height with damping,
// and can swing to -100 (right turn) or 100 (left turn, also pulling out to 14 m), hold there
// 2.5 s and swing back to its resting heading. Runs in physics steps.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class cameraRotateRightLeft;

class SmoothFollow : public Component {
public:
    // The first enabled one.
    static Ref<SmoothFollow> Instance;

    Ref<SceneObject> target;
    float distance = 10;
    float currentDist = 0;
    float height = 5;
    float camera_rotaion = 36;
    float heightDamping = 2;
    float rotationDamping = 3;
    float currentRotationVal = 0;
    float tempRotationVal = 0;
    bool rotateRight = false;
    bool rotateLeft = false;
    bool reset = false;
    float t = 0;
    float speed = 2;

    // --- presets
    // Close, low camera for the tutorial.
    void CameraForTutorial();
    // Wider camera for the finish.
    void CameraForFinish();

    // --- turn requests
    // Starts the turn a "cameraRotate" volume asks for: right, else left, else only a log line
    // "Nothing is to rotate".
    void requestTurn(const cameraRotateRightLeft& zone);

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

private:
    void stepTurns(float dt);
    void follow(float dt);
    Routine holdThenReturn();
    bool enabledOnce = false;
};

}  // namespace ks
