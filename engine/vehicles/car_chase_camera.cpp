/*
 * Each late frame the camera works out a place and a look point from the target's flattened
 * heading, moves part of the way to that place and turns fully to the point. snap() uses the same
 * two helpers without the smoothing. While the target is empty the camera stays where it is.
 */
#include "engine/vehicles/car_chase_camera.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace ks {

KS_REGISTER_COMPONENT(CarChaseCamera) {
    type.field("target", &CarChaseCamera::target)
        .field("distance", &CarChaseCamera::distance)
        .field("height", &CarChaseCamera::height)
        .field("autoFocus", &CarChaseCamera::autoFocus)
        .field("damping", &CarChaseCamera::damping)
        .field("lookAhead", &CarChaseCamera::lookAhead)
        .field("lapManager", &CarChaseCamera::lapManager)
        .op("SetTarget", &CarChaseCamera::setTarget)
        .op("Snap", &CarChaseCamera::snap);
}

namespace {
// Leaves out pitch, so the camera does not swing up or down when the target noses over a bump. A
// target pointing straight up or down has no flat heading, and world +Z then avoids a division by
// nearly zero.
Vec3 flatForward(const SceneObject& o) {
    const Vec3 f = o.transform().forward();
    const Vec3 flat(f.x, 0, f.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : Vec3(0, 0, 1);
}
}  // namespace

void CarChaseCamera::setTarget(SceneObject* object) {
    target = object;
    snap();
}

Vec3 CarChaseCamera::desiredPosition(const SceneObject& followed) const {
    return followed.transform().position() - flatForward(followed) * distance + Vec3(0, height, 0);
}

Vec3 CarChaseCamera::lookPoint(const SceneObject& followed) const {
    Vec3 point = followed.transform().position() + Vec3(0, 0.5f, 0);
    if (autoFocus) point += flatForward(followed) * (distance * lookAhead);
    return point;
}

void CarChaseCamera::snap() {
    SceneObject* followed = target.get();
    if (!followed) return;
    transform().setPosition(desiredPosition(*followed));
    transform().lookAt(lookPoint(*followed));
}

void CarChaseCamera::onLateFrame() {
    SceneObject* followed = target.get();
    if (!followed) return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    // The share of the gap closed this frame: damping 6 with dt 0.02 closes 12%. The clamp keeps a
    // long frame from overshooting.
    const float t = std::clamp(damping * dt, 0.0f, 1.0f);
    const Vec3 current = transform().position();
    transform().setPosition(current + (desiredPosition(*followed) - current) * t);
    transform().lookAt(lookPoint(*followed));
}

}  // namespace ks
