/*
 * Copies the target's x and y onto the moved object in the late frame step and leaves its z alone;
 * without a target or a moved object nothing changes.
 */
#include "game/vehicles/cameras/camera_follow_2d.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(CameraFollow2D) {
    type.field("target", &CameraFollow2D::target);
}

void CameraFollow2D::onCreate() { cam = &object(); }

void CameraFollow2D::onLateFrame() {
    if (!target || !cam) return;
    Transform& moved = cam->transform();
    const Vec3 followed = target->transform().position();
    moved.setPosition(Vec3(followed.x, followed.y, moved.position().z));
}

}  // namespace ks
