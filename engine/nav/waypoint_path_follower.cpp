/*
 * Moves an object along a list of points at a constant pace, one physics step at a time,
 * optionally turning it to face its travel. The points come from the children of a container
 * object if one is set, otherwise from the stored list. Setting a path rewinds progress, and each
 * step then walks towards the current target point and finally applies position and rotation.
 */
#include "engine/nav/waypoint_path_follower.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(WaypointPathFollower) {
    type.field("speed", &WaypointPathFollower::speed)
        .field("loop", &WaypointPathFollower::loop)
        .field("faceTravelDirection", &WaypointPathFollower::faceTravelDirection)
        .field("turnSpeed", &WaypointPathFollower::turnSpeed)
        .field("points", &WaypointPathFollower::points)
        .field("waypointContainer", &WaypointPathFollower::waypointContainer)
        .op("start", &WaypointPathFollower::start)
        .op("clear", &WaypointPathFollower::clear)
        .op("setPathContainer", &WaypointPathFollower::setPathContainer);
}

void WaypointPathFollower::setPath(std::vector<Vec3> path) {
    // The container takes precedence over the list, so it must be dropped or the new points would
    // be ignored.
    waypointContainer.reset();
    points = std::move(path);
    start();
}

void WaypointPathFollower::setPathContainer(SceneObject* container) {
    points.clear();
    waypointContainer = container;
    start();
}

void WaypointPathFollower::clear() {
    points.clear();
    waypointContainer.reset();
    targetIndex = 0;
    laps = 0;
    reachedEnd = false;
}

size_t WaypointPathFollower::pointCount() const {
    if (SceneObject* container = waypointContainer.get()) return container->childCount();
    return points.size();
}

// Rewinds progress without moving the object, which walks to point 0 from wherever it stands.
void WaypointPathFollower::start() {
    targetIndex = 0;
    laps = 0;
    reachedEnd = false;
}

// Has no bounds check: the caller must keep the index below pointCount().
Vec3 WaypointPathFollower::pointAt(size_t index) const {
    if (SceneObject* container = waypointContainer.get()) return container->child(index).transform().position();
    return points[index];
}

void WaypointPathFollower::face(const Vec3& direction, float step) {
    if (!faceTravelDirection || glm::length(direction) < 1e-5f) return;
    Transform& own = transform();
    // Keeping the current up makes the turn continuous through loops and spirals.
    Vec3 up = own.up();
    // An up nearly parallel to the direction cannot fix the roll, so forward stands in.
    if (std::abs(glm::dot(glm::normalize(direction), up)) > 0.999f) up = own.forward();
    const Quat wanted = lookRotation(direction, up);
    if (turnSpeed <= 0) {
        own.setRotation(wanted);
        return;
    }
    const Quat current = own.rotation();
    // A quaternion and its negative are the same rotation, hence the abs; the clamp keeps rounding
    // from pushing acos out of its domain.
    const float angle = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(current, wanted)), 0.0f, 1.0f)));
    // With 90 degrees to go, turnSpeed 180 and a 0.02 s step, t is 3.6 / 90 = 0.04.
    const float t = angle <= 1e-3f ? 1.0f : std::min(1.0f, turnSpeed * step / angle);
    own.setRotation(glm::slerp(current, wanted, t));
}

void WaypointPathFollower::onPhysicsStep() {
    const size_t count = pointCount();
    if (count == 0 || reachedEnd) return;
    // Children or points may have been removed since the last step.
    if (targetIndex < 0 || static_cast<size_t>(targetIndex) >= count) targetIndex = 0;
    const float step = static_cast<float>(engine().time().deltaTime());
    float travel = std::max(0.0f, speed) * step;
    Vec3 position = transform().position();
    Vec3 heading(0);
    // Whole points are passed within one step when the speed allows, so the pace stays exact.
    for (size_t guard = 0; guard <= count; ++guard) {
        const Vec3 target = pointAt(static_cast<size_t>(targetIndex));
        const Vec3 toTarget = target - position;
        const float distance = glm::length(toTarget);
        if (distance > travel) {
            if (distance > 0) {
                heading = toTarget / distance;
                position += heading * travel;
            }
            break;
        }
        position = target;
        travel -= distance;
        if (distance > 0) heading = toTarget / distance;
        if (static_cast<size_t>(targetIndex) + 1 < count) {
            ++targetIndex;
        } else if (loop) {
            targetIndex = 0;
            // A lap counts on reaching the last point, before the walk back to the first.
            ++laps;
        } else {
            reachedEnd = true;
            break;
        }
        if (travel <= 0) break;
    }
    transform().setPosition(position);
    face(heading, step);
}

}  // namespace ks
