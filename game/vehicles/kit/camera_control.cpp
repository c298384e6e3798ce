/*
 * Places the camera after the frame's other movement, in one of two ways: follow trails behind the
 * target's heading with damping, and orbit circles it at angles x and y set by pointer or stick.
 * Both need a target and activeControl. Switching views works by changing the target, and
 * setTarget also clears the damping state so that the new target starts fresh. Zoom runs last, so
 * a wheel step shows in the next orbit frame.
 */
#include "game/vehicles/kit/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/vehicles/kit/input_output.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(CameraControl) {
    type.field("cameraSwitchView", &CameraControl::cameraSwitchView)
        .field("activeControl", &CameraControl::activeControl)
        .field("Switch", &CameraControl::Switch)
        .field("target", &CameraControl::target)
        .field("distance", &CameraControl::distance)
        .field("minDistance", &CameraControl::minDistance)
        .field("maxDistance", &CameraControl::maxDistance)
        .field("maxSpeed", &CameraControl::maxSpeed)
        .field("yMin", &CameraControl::yMin)
        .field("yMax", &CameraControl::yMax)
        .field("x", &CameraControl::x)
        .field("y", &CameraControl::y)
        .field("isFollow", &CameraControl::isFollow)
        .field("zDistance", &CameraControl::zDistance)
        .field("yDistance", &CameraControl::yDistance)
        .field("rotationDamping", &CameraControl::rotationDamping)
        .field("yDamping", &CameraControl::yDamping)
        .op("setTarget", &CameraControl::setTarget)
        .op("CameraSwitch", &CameraControl::CameraSwitch)
        .op("CameraSwitchAnimStart", &CameraControl::CameraSwitchAnimStart)
        .op("CameraSwitchAnimEnd", &CameraControl::CameraSwitchAnimEnd)
        .op("setCameraSideView", &CameraControl::setCameraSideView)
        .op("toggleFollow", &CameraControl::toggleFollow);
}

Ref<CameraControl> CameraControl::instance;

namespace {
constexpr float kZoomPerWheelStep = 300;
constexpr float kTargetFollowRate = 5;
}  // namespace

void CameraControl::onCreate() {
    // The first camera created keeps the shared reference; onDestroy clears it only if it still
    // points to the camera being destroyed.
    if (!instance) instance = this;
}

void CameraControl::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CameraControl::onStart() {
    const InputOutput* tracker = InputOutput::instance.get();
    // Start overwrites any isFollow value loaded from the scene: mobile platforms begin in follow,
    // others in orbit.
    isFollow = tracker ? tracker->isMobilePlatform : platformIsMobile();
    if (InputOutput* shared = InputOutput::instance.get())
        if (Camera* own = getComponent<Camera>()) shared->usedCamera = own;
}

void CameraControl::setTarget(SceneObject* newTarget) {
    target = newTarget;
    // Makes the next follow frame jump to the new target instead of gliding over from the old one.
    followPlaced = false;
}

void CameraControl::CameraSwitch() {
    // There is one more state than there are views, because 0 means no side view. With two views
    // Switch goes 0, 1, 2, 0.
    Switch = cameraSwitchView.empty() ? 0 : (Switch + 1) % static_cast<int>(cameraSwitchView.size() + 1);
    setCameraSideView();
}

void CameraControl::setCameraSideView() {
    // Switch is also a registered field, so it may hold a value outside the list. Both 0 and such
    // values leave the target as it is.
    if (Switch <= 0 || Switch > static_cast<int>(cameraSwitchView.size())) return;
    if (SceneObject* view = cameraSwitchView[static_cast<size_t>(Switch - 1)].get()) setTarget(view);
}

void CameraControl::onLateFrame() {
    if (!target || !activeControl) return;
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    if (isFollow) follow(frameTime);
    else orbit(frameTime);
    zoom(frameTime);
}

void CameraControl::follow(float frameTime) {
    Transform& own = transform();
    const Transform& aim = target->transform();
    Vec3 back = aim.forward();
    back.y = 0;
    // Only the horizontal heading counts, so a pitching vehicle does not lift or sink the camera.
    // A target facing straight up or down has almost no horizontal part, and normalizing that
    // would give unusable numbers, so world z stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) * zDistance : Vec3(0, 0, zDistance);
    // The first frame takes the goal values directly, since there is no earlier state to blend
    // from.
    if (!followPlaced) {
        zDisplacement = back;
        targetPosition = aim.position();
        yDisplacement = Vec3(0, yDistance, 0);
        followPlaced = true;
    }
    zDisplacement = glm::mix(zDisplacement, back, std::clamp(rotationDamping * frameTime, 0.f, 1.f));
    // At rate 5 a 0.02 s frame closes 10 percent of the gap. The clamp matters on long frames: 0.5
    // s would give 2.5 and throw the camera past the target.
    targetPosition = glm::mix(targetPosition, aim.position(), std::clamp(kTargetFollowRate * frameTime, 0.f, 1.f));
    yDisplacement = glm::mix(yDisplacement, Vec3(0, yDistance, 0), std::clamp(yDamping * frameTime, 0.f, 1.f));
    own.setPosition(targetPosition - zDisplacement + yDisplacement);
    const Vec3 toTarget = aim.position() - own.position();
    // With the camera on the target there is no direction to look in, so the old rotation stays.
    if (glm::length(toTarget) < 1e-4f) return;
    // The ks:: is needed because the member of the same name hides the function here.
    lookRotation = ks::lookRotation(glm::normalize(toTarget), kUp);
    own.setRotation(glm::slerp(own.rotation(), lookRotation, std::clamp(rotationDamping * frameTime, 0.f, 1.f)));
}

void CameraControl::orbit(float frameTime) {
    const InputService& input = engine().service<InputService>();
    // Holding Space freezes the angles, but the camera still moves along with the target below.
    control = !input.getKey("space");
    const InputOutput* tracker = InputOutput::instance.get();
    if (control) {
        const float oldX = x, oldY = y;
        if (tracker && tracker->pressed && tracker->inUsedCameraScreen()) {
            x += tracker->mouseScreenSpeed.x * frameTime * maxSpeed;
            y += tracker->mouseScreenSpeed.y * frameTime * maxSpeed;
        }
        const Vec2 stick(input.getAxis("RightStick X"), input.getAxis("RightStick Y"));
        x += stick.x * stickDegreesPerSecond * frameTime;
        y -= stick.y * stickDegreesPerSecond * frameTime;
        // Whatever the pointer reported, the angles stay numbers: one bad frame must not leave
        // the camera lost for good.
        if (!std::isfinite(x) || !std::isfinite(y)) x = oldX, y = oldY;
        // Ordering the limits first allows yMin and yMax to be set either way round; std::clamp
        // requires the lower bound first.
        y = std::clamp(y, std::min(yMin, yMax), std::max(yMin, yMax));
    }
    const Quat rotation = quatFromEuler(Vec3(y, x, 0));
    // The offset is rotated with the camera, so it always faces the target: with both angles 0 and
    // distance 10 it stands at the target's z minus 10.
    transform().setPositionAndRotation(target->transform().position() + rotation * Vec3(0, 0, -distance), rotation);
}

void CameraControl::zoom(float frameTime) {
    const float wheel = engine().service<InputService>().mouseWheel().y;
    // Scrolling up moves closer: a wheel value of 1 in a 0.02 s frame takes 6 off the distance
    // before the limits apply.
    const float zoomed = distance - wheel * kZoomPerWheelStep * frameTime;
    // A non-finite result is dropped and the last distance stays, because NaN would pass through
    // the clamp and remain.
    if (std::isfinite(zoomed)) distance = zoomed;
    distance = std::clamp(distance, std::min(minDistance, maxDistance), std::max(minDistance, maxDistance));
}

}  // namespace ks::kit
