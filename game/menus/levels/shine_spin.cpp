/*
 * Adds a small turn about z to the chosen widget each frame, using unscaled time so that the
 * game's time scale does not affect it.
 */
#include "game/menus/levels/shine_spin.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(ShineSpin) { type.field("speed", &ShineSpin::speed).field("spun", &ShineSpin::spun); }

void ShineSpin::onFrame() {
    SceneObject& turned = spun ? *spun : object();
    Transform& transform = turned.transform();
    Vec3 angles = transform.localEulerAngles();
    // fmod keeps the angle within one turn: 350 + 40 * 0.5 = 370 becomes 10.
    angles.z = std::fmod(angles.z + speed * static_cast<float>(engine().time().unscaledDeltaTime()), 360.0f);
    transform.setLocalEulerAngles(angles);
}

}  // namespace ks
