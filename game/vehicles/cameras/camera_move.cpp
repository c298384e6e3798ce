/*
 * Eases its object toward a target point with a single looping routine. The glide id is both the
 * routine's handle and the flag that prevents a second one, so each way out of the loop resets it
 * to 0. Retargeting only replaces `target`, which the running loop reads again on every pass.
 */
#include "game/vehicles/cameras/camera_move.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/vehicles/cameras/camera_math.h"

namespace ks {

KS_REGISTER_COMPONENT(CameraMove) {
    type.field("initial_position", &CameraMove::initial_position)
        .field("target", &CameraMove::target)
        .op("CameraUpdate", &CameraMove::CameraUpdate);
}

namespace {
constexpr float kShare = 0.05f;
}  // namespace

// References from content are resolved after creation, so the starting point is read here.
void CameraMove::onCreate() { target = initial_position; }

void CameraMove::onEnable() {
    if (!target) target = initial_position;
    if (!glide && target) glide = startRoutine(glideToTarget());
}

void CameraMove::onDisable() {
    if (glide) stopRoutine(glide);
    glide = 0;
}

void CameraMove::CameraUpdate(SceneObject* newTarget) {
    target = newTarget;
    if (!glide && target && isActiveAndEnabled()) glide = startRoutine(glideToTarget());
}

Routine CameraMove::glideToTarget() {
    while (SceneObject* goal = target.get()) {
        Transform& camera = transform();
        const Transform& point = goal->transform();
        // A fixed share of the remaining way slows the camera as it nears: 10 units become 9.5,
        // then 9.025. There is no arrival test, so the loop goes on and also follows a target that
        // moves.
        camera.setPosition(glm::mix(camera.position(), point.position(), kShare));
        camera.setRotation(camera_math::lerpRotation(camera.rotation(), point.rotation(), kShare));
        co_await seconds(0.01);
    }
    // Reached once the target is gone; clearing the id lets CameraUpdate or onEnable start a new
    // glide.
    glide = 0;
}

}  // namespace ks
