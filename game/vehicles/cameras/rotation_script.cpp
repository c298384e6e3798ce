/*
 * Turns the object about y by speed times the frame time, so the rate holds at any frame rate.
 */
#include "game/vehicles/cameras/rotation_script.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(RotationScript) {
    type.field("speed", &RotationScript::speed);
}

void RotationScript::onFrame() {
    transform().rotate(Vec3(0, speed * static_cast<float>(engine().time().deltaTime()), 0));
}

}  // namespace ks
