#include "game/vehicles/cameras/intro_grid_anchor.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(IntroGridAnchor) {}

void IntroGridAnchor::onStart() { place(); }

// The late step still places it before the first picture when the player comes later.
void IntroGridAnchor::onLateFrame() {
    if (!placed) place();
}

void IntroGridAnchor::place() {
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    const SceneObject* player = spawn ? spawn->player.get() : nullptr;
    if (!player) return;
    const Transform& slot = player->transform();
    // Only the heading: a grid on a slope would tilt the whole flight with it.
    transform().setPositionAndRotation(slot.position(), quatFromEuler(Vec3(0, slot.eulerAngles().y, 0)));
    placed = true;
}

}  // namespace ks
