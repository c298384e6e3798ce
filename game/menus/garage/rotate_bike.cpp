/*
 * Holds the vehicle at its starting yaw until a delayed routine sets a flag, after which the frame
 * callback turns it.
 */
#include "game/menus/garage/rotate_bike.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(RotateBike) { type.field("speed", &RotateBike::speed); }

void RotateBike::onEnable() {
    turn = false;
    yaw = -60;
    transform().setLocalEulerAngles({0, yaw, 0});
    // A pause left from an earlier showing is stopped first, or it would start the turn too soon.
    if (pause) stopRoutine(pause);
    pause = startRoutine(startAfterPause());
}

void RotateBike::onDisable() {
    if (pause) stopRoutine(pause);
    pause = 0;
    turn = false;
}

Routine RotateBike::startAfterPause() {
    co_await seconds(0.5);
    turn = true;
    // The routine is finished, so onDisable must not stop its id.
    pause = 0;
}

void RotateBike::onFrame() {
    if (!turn) return;
    // The yaw is kept here: read back from the rotation it would fold past +-90 degrees.
    yaw = std::fmod(yaw + speed * static_cast<float>(engine().time().deltaTime()), 360.0f);
    transform().setLocalEulerAngles({0, yaw, 0});
}

}  // namespace ks
