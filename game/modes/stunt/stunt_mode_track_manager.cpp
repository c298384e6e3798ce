/*
 * Binds the stunt scene's object lists to named fields and switches them: the spiral sections by
 * the chosen vehicle when the component is enabled, the level roots when offLevels() is called.
 * The run is built on the first levelRun() call and kept, so its callers work on one shared
 * object.
 */
#include "game/modes/stunt/stunt_mode_track_manager.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntModeTrackManager) {
    type.field("StuntLevels", &StuntModeTrackManager::StuntLevels)
        .field("LevelSpawnPoints", &StuntModeTrackManager::LevelSpawnPoints)
        .field("FinishPoints", &StuntModeTrackManager::FinishPoints)
        .field("Tracks", &StuntModeTrackManager::Tracks)
        .field("spiral", &StuntModeTrackManager::spiral)
        .op("offLevels", &StuntModeTrackManager::offLevels);
}

void StuntModeTrackManager::onEnable() {
    // The quad bike has no spiral ride: it goes straight along the deck under the coil.
    const std::string kind = engine().store().getString(keys::vehicleSelection);
    // A stored kind that matches neither branch leaves the sections as the scene has them.
    if (kind == vehicle_kind::Atv)
        for (auto& section : spiral) show(section, false);
    else if (kind == vehicle_kind::Bike)
        for (auto& section : spiral) show(section, true);
}

void StuntModeTrackManager::offLevels() {
    for (auto& level : StuntLevels) show(level, false);
}

StuntLevelRun& StuntModeTrackManager::levelRun() {
    if (!run) {
        const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
        // Without a spawn manager the run starts with 2 lives.
        run.emplace(spawn ? spawn->lives : 2);
    }
    return *run;
}

StuntModeTrackManager* StuntModeTrackManager::of(Engine& engine) {
    // The manager linked from the spawn manager wins; the engine-wide search is the fallback when
    // that link or the spawn manager itself is missing.
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (StuntModeTrackManager* manager = spawn->stuntModeTrackManager.get()) return manager;
    return engine.findComponent<StuntModeTrackManager>(true);
}

}  // namespace ks
