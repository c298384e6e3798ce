/*
 * Places the camera behind the player's vehicle each late frame, easing towards the wanted spot;
 * without a manager or player it stays put.
 */
#include "game/race/race_follow_camera.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(RaceFollowCamera) {
    type.field("distance", &RaceFollowCamera::distance)
        .field("height", &RaceFollowCamera::height)
        .field("lookAhead", &RaceFollowCamera::lookAhead)
        .field("stiffness", &RaceFollowCamera::stiffness);
}

void RaceFollowCamera::onLateFrame() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* target = spawn ? spawn->player.get() : nullptr;
    if (!target) return;
    const Transform& t = target->transform();
    Vec3 forward = t.forward();
    forward.y = 0;
    // Flattening keeps pitch from tilting the offset; a vehicle pointing straight up leaves no
    // heading, so a fixed one avoids normalising zero.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : kForward;
    const Vec3 wanted = t.position() - forward * distance + kUp * height;
    Transform& camera = transform();
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime());
    // The first frame jumps straight there. Later the exponential keeps the easing independent of
    // frame rate: stiffness 4 at 1/60 s covers about 6.4% of the gap.
    const float blend = placed ? 1.0f - std::exp(-stiffness * dt) : 1.0f;
    placed = true;
    const Vec3 position = glm::mix(camera.position(), wanted, blend);
    const Vec3 focus = t.position() + forward * lookAhead + kUp * 1.0f;
    camera.setPositionAndRotation(position, lookRotation(focus - position, kUp));
}

}  // namespace ks
