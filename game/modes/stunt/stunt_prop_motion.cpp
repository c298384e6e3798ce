/*
 * Moves a prop by setting its transform on each physics step, relative to the position it started
 * at. A sweep depends on the clock alone. A fall passes from waiting to countdown to dropping and
 * back to waiting, with countdown and dropping holding that state between steps.
 */
#include "game/modes/stunt/stunt_prop_motion.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntPropMotion) {
    type.field("motion", &StuntPropMotion::motion)
        .field("travel", &StuntPropMotion::travel)
        .field("period", &StuntPropMotion::period)
        .field("phase", &StuntPropMotion::phase)
        .field("triggerDistance", &StuntPropMotion::triggerDistance)
        .field("delay", &StuntPropMotion::delay);
}

void StuntPropMotion::onStart() {
    rest = transform().position();
    // A phase of 0.25 with a period of 4 s starts the clock at 1 s, where the sine peaks and the
    // prop stands at full travel.
    clock = phase * period;
}

void StuntPropMotion::onPhysicsStep() {
    const float step = static_cast<float>(engine().time().fixedStep());
    Transform& own = transform();
    if (motion == StuntMotion::Sweep) {
        if (period <= 0) return;
        clock += step;
        own.setPosition(rest + travel * std::sin(2.0f * kPi * clock / period));
        return;
    }
    if (dropping) {
        fallSpeed += kFallAcceleration * step;
        own.setPosition(own.position() - Vec3(0, fallSpeed * step, 0));
        if (rest.y - own.position().y > kFallDepth) {
            own.setPosition(rest);
            dropping = false;
            fallSpeed = 0;
            countdown = -1;
        }
        return;
    }
    // A negative countdown means not triggered yet. A delay of 0 still passes through here, so the
    // drop begins on a later step.
    if (countdown >= 0) {
        countdown -= step;
        if (countdown < 0) dropping = true;
        return;
    }
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    const SceneObject* player = spawn ? spawn->player.get() : nullptr;
    if (player && glm::length(player->transform().position() - rest) < triggerDistance) countdown = delay;
}

}  // namespace ks
