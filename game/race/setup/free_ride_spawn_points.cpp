#include "game/race/setup/free_ride_spawn_points.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/game_mode.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(FreeRideSpawnPoints) {
    type.field("PlayerSpawnPoints", &FreeRideSpawnPoints::PlayerSpawnPoints)
        .field("FreeModeEnvironment", &FreeRideSpawnPoints::FreeModeEnvironment);
}

void FreeRideSpawnPoints::onStart() {
    const bool freeRide = sceneMode(engine()).is(GameMode::FreeRide);
    if (FreeModeEnvironment) FreeModeEnvironment->setActive(freeRide);
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!freeRide || !spawn) return;
    // The set-up hid the race's HUD; the ride gets its canvas and buttons back, all but the last
    // (the race-only one).
    if (spawn->Gameplay_UI_FullCanvas) spawn->Gameplay_UI_FullCanvas->setActive(true);
    const auto& buttons = spawn->GameplayButtons;
    for (size_t k = 0; k < buttons.size(); ++k)
        if (buttons[k]) buttons[k]->setActive(k + 1 < buttons.size());
}

}  // namespace ks
