/*
 * In each physics step stepTurns first decides the heading and distance, then follow moves the
 * camera by them, so the order matters. A turn request only raises a flag; stepTurns swings out, a
 * routine waits, and its reset flag starts the swing back. Both swings share the progress value t,
 * which must be zero again before the next one starts.
 */
#include "game/vehicles/cameras/smooth_follow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/vehicles/cameras/camera_rotate_right_left.h"

namespace ks {

Ref<SmoothFollow> SmoothFollow::Instance;

KS_REGISTER_COMPONENT(SmoothFollow) {
    type.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("camera_rotaion", &SmoothFollow::camera_rotaion)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("speed", &SmoothFollow::speed)
        .op("CameraForTutorial", &SmoothFollow::CameraForTutorial)
        .op("CameraForFinish", &SmoothFollow::CameraForFinish);
}

namespace {
constexpr float kRightHeading = -100;
constexpr float kLeftHeading = 100;
constexpr float kLeftDistance = 14;
constexpr double kHoldSeconds = 2.5;
}  // namespace

void SmoothFollow::CameraForTutorial() {
    distance = 4;
    height = 2;
    camera_rotaion = 30;
    heightDamping = 5;
    rotationDamping = 5;
}

void SmoothFollow::CameraForFinish() {
    distance = 7;
    height = 2;
    camera_rotaion = 60;
    heightDamping = 5;
    rotationDamping = 5;
}

// Only a flag is set here; the movement begins in the next physics step that has a target.
void SmoothFollow::requestTurn(const cameraRotateRightLeft& zone) {
    if (zone.right) rotateRight = true;
    else if (zone.left) rotateLeft = true;
    else Log::info("Nothing is to rotate");
}

void SmoothFollow::onEnable() {
    if (!Instance) Instance = this;
    // The resting heading and distance are taken once. Taking them again on a later enable could
    // store a half-finished swing as the resting pose.
    if (enabledOnce) return;
    enabledOnce = true;
    currentRotationVal = camera_rotaion;
    currentDist = distance;
}

void SmoothFollow::onDisable() {
    if (Instance.get() == this) Instance.reset();
}

void SmoothFollow::onPhysicsStep() {
    if (!target) return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    stepTurns(dt);
    follow(dt);
}

// A swing ends when its interpolation reaches the end and lands exactly on the end heading; a
// float lerp cannot be trusted to hit -100 or 100 to the last bit. One swing runs at a time.
void SmoothFollow::stepTurns(float dt) {
    if (rotateRight || rotateLeft) {
        const float end = rotateRight ? kRightHeading : kLeftHeading;
        const float c = std::clamp(t, 0.0f, 1.0f);
        // Interpolates from the stored resting heading, not the last value, so progress is linear:
        // from 36 to -100 at c = 0.5 gives -32.
        camera_rotaion = currentRotationVal + (end - currentRotationVal) * c;
        if (rotateLeft && !rotateRight) distance = currentDist + (kLeftDistance - currentDist) * c;
        // t advances after it was used, so the first step of a swing still shows its start. At
        // speed 2 the swing takes about half a second.
        t += speed * dt;
        if (c >= 1) {
            camera_rotaion = end;
            rotateRight = rotateLeft = false;
            t = 0;
            tempRotationVal = end;
            startRoutine(holdThenReturn());
        }
        // The swing back must not run in the same step, since it uses the same t.
        return;
    }
    if (reset) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        camera_rotaion = tempRotationVal + (currentRotationVal - tempRotationVal) * c;
        // The way back has its own fixed rate and takes about two seconds, whatever speed is.
        t += 0.5f * dt;
        if (c >= 1) {
            camera_rotaion = currentRotationVal;
            reset = false;
            t = 0;
        }
    }
}

Routine SmoothFollow::holdThenReturn() {
    co_await seconds(kHoldSeconds);
    reset = true;
}

void SmoothFollow::follow(float dt) {
    Transform& camera = transform();
    const Transform& followed = target->transform();
    const float heading = lerpAngle(camera.eulerAngles().y, camera_rotaion, std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    // Height closes only a share of its gap per step: heightDamping 2 and a 0.02 s step cover 4
    // percent.
    const float y = lerpClamped(camera.position().y, followed.position().y + height, heightDamping * dt);
    Vec3 position = followed.position() - (quatFromEuler(Vec3(0, heading, 0)) * kForward) * distance;
    // The offset's height is replaced by the damped one, so distance is measured in the horizontal
    // plane and bumps reach the camera softened.
    position.y = y;
    camera.setPosition(position);
    camera.lookAt(followed.position());
}

}  // namespace ks
