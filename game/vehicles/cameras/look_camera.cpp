/*
 * Mouse movement is accumulated into a heading and a pitch, and the whole local rotation is
 * rebuilt from those two numbers, so roll stays at zero. Without an input service the frame is
 * skipped.
 */
#include "game/vehicles/cameras/look_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"

namespace ks {

KS_REGISTER_COMPONENT(LookCamera) {
    type.field("speedNormal", &LookCamera::speedNormal)
        .field("speedFast", &LookCamera::speedFast)
        .field("mouseSensitivityX", &LookCamera::mouseSensitivityX)
        .field("mouseSensitivityY", &LookCamera::mouseSensitivityY);
}

namespace {
// Mouse pixels to axis units, so the sensitivities read like the usual mouse axes.
constexpr float kPixelsToAxis = 0.1f;
}  // namespace

void LookCamera::onCreate() {
    // Adding the flag to the existing constraints keeps the others, while physics can no longer
    // turn the camera against the angles set here.
    if (auto* body = getComponent<RigidBody>()) body->setConstraints(body->constraints() | kFreezeRotation);
    heading = transform().localEulerAngles().y;
}

void LookCamera::look(float mouseX, float mouseY) {
    heading += mouseX * mouseSensitivityX;
    rotY = std::clamp(rotY + mouseY * mouseSensitivityY, -89.5f, 89.5f);
    transform().setLocalEulerAngles(Vec3(-rotY, heading, 0));
}

void LookCamera::onFrame() {
    const InputService* input = engine().findService<InputService>();
    if (!input) return;
    if (input->getKey("mouse 1")) {
        const Vec2 delta = input->mouseDelta() * kPixelsToAxis;
        // look takes y up, hence the sign change: a delta of -20 pixels becomes +2 units, and
        // sensitivity 5 raises rotY by 10 degrees.
        look(delta.x, -delta.y);
    }
    if (input->getKey("u")) transform().setLocalPosition(Vec3(0, 3500, 0));
}

}  // namespace ks
