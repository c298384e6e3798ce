/*
 * Tests each frame whether a mouse press hit the door, flips its state if so, and turns it part of
 * the way to the wanted pose. toggle only sets the target angle; the movement is left to onFrame,
 * so a door clicked in mid-swing turns back from where it is.
 */
#include "game/vehicles/kit/door_trigger.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "game/vehicles/kit/input_output.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(DoorTrigger) {
    type.field("isOpened", &DoorTrigger::isOpened).field("angle", &DoorTrigger::angle).op("toggle", &DoorTrigger::toggle);
}

namespace {
constexpr float kClickReach = 500;
}  // namespace

// The rotation at creation serves as the closed pose, and the swing is applied on top of it.
void DoorTrigger::onCreate() { closedRotation = transform().localRotation(); }

void DoorTrigger::toggle() {
    isOpened = !isOpened;
    angle = isOpened ? kOpenAngle : 0;
}

bool DoorTrigger::clickedOnThis() const {
    const InputService& input = engine().service<InputService>();
    if (!input.getMouseButtonDown(0)) return false;
    const InputOutput* tracker = InputOutput::instance.get();
    const Camera* camera = tracker && tracker->usedCamera ? tracker->usedCamera.get() : Camera::main(engine());
    if (!camera) return false;
    const ViewRay ray = camera->screenPointToRay(input.mousePosition());
    const auto hit = engine().service<PhysicsWorld>().raycast(ray.origin, ray.direction, kClickReach);
    // The collider may sit on a child of the door, so the test goes by the object tree.
    return hit && hit->collider && hit->collider->object().isChildOf(object());
}

void DoorTrigger::onFrame() {
    if (clickedOnThis()) toggle();
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    const Quat wanted = closedRotation * angleAxis(angle, kForward);
    // Linear blend of the two rotations, as the swing is short and never passes half a turn.
    const float t = std::clamp(5 * frameTime, 0.f, 1.f);
    // At 60 frames a second t is 5/60, about 0.083, so a 40-degree swing starts with roughly 3.3
    // degrees and slows as it nears the end. Frames of 0.2 s or more reach the target at once.
    Quat blended = glm::lerp(transform().localRotation(), wanted, t);
    // A linear blend shortens the quaternion, so it is normalized; one of nearly zero length has
    // no direction and is skipped.
    if (glm::length(blended) > 1e-6f) transform().setLocalRotation(glm::normalize(blended));
}

}  // namespace ks::kit
