#include "game/race/setup/free_ride_spawn_points.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/game_mode.h"

namespace ks {

KS_REGISTER_COMPONENT(FreeRideSpawnPoints) {
    type.field("PlayerSpawnPoints", &FreeRideSpawnPoints::PlayerSpawnPoints)
        .field("FreeModeEnvironment", &FreeRideSpawnPoints::FreeModeEnvironment);
}

void FreeRideSpawnPoints::onStart() {
    if (FreeModeEnvironment) FreeModeEnvironment->setActive(decodeGameMode(engine().store()) == GameMode::FreeRide);
}

}  // namespace ks
