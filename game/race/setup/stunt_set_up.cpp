// PlayersSpawnManager: the stunt scene. The chosen stunt level is switched on and the player
// starts at its start point, without the race's checkpoint, minimap and wrong-way parts; the
// stunt checkpoint handler on the vehicle later says where a respawn goes.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

void PlayersSpawnManager::stuntSetUp() {
    SettingsStore& store = engine().store();
    playMusicCue(GameMode::Stunt);
    if (!stuntModeTrackManager) stuntModeTrackManager = getComponent<StuntModeTrackManager>();
    if (!stuntModeTrackManager) stuntModeTrackManager = engine().findComponent<StuntModeTrackManager>(true);
    if (!stuntModeTrackManager) {
        Log::warning("PlayersSpawnManager: this scene has no stunt levels; the stunt level is not set up");
        return;
    }
    // Level 30 is past the last stunt level and wraps to the first.
    if (store.getInt(keys::SelectedLevel) == 30) store.setInt(keys::SelectedLevel, 0);
    level = store.getInt(keys::SelectedLevel);

    const auto& manager = *stuntModeTrackManager;
    const auto levelIndex = checkedIndex(level, manager.StuntLevels.size(), "stunt level (\"SelectedLevel\")");
    const auto start = levelIndex ? poseOf(manager.levelSpawnPoint(level), "the stunt level's start point")
                                  : std::nullopt;
    if (start && !kind.empty()) {
        const bool bike = kind == vehicle_kind::Bike;
        if (SceneObject* created = createPlayerAt(bike ? player_templates : player_AtvQuad,
                                                  store.getInt(keys::currentPlayer), "\"currentPlayer\"",
                                                  start->position, start->rotation)) {
            pointCamerasAt(*created, false);
            setRaceParts(*created, false);
            muteSources(*created);
        }
    }
    if (levelIndex) show(manager.StuntLevels[*levelIndex], true);
    if (SceneObject* firstTrack = manager.trackRoot(0)) firstTrack->setActive(true);
    show(Nos_button, false);
    show(MultiPlayerEnvironment, false);

    if (RaceManager* race = getComponent<RaceManager>()) {
        race->setEnabled(true);
        show(race->gamePlayBtnsAtv, false);
    }
    if (UIController* hud = raceHudController(engine())) hud->setEnabled(true);
    callLater("DisableObjectsOnStuntMode", 0.7);
}

void PlayersSpawnManager::DisableObjectsOnStuntMode() {
    for (auto& o : ObjectsToDisalbeOnStuntMode) show(o, false);
}

void PlayersSpawnManager::StuntModeRespawn() {
    if (kind.empty()) return;
    std::optional<RespawnPose> pose;
    if (player)
        for (Component* c : player->allComponents())
            if (const auto* handler = dynamic_cast<const RespawnCheckpoint*>(c))
                if ((pose = handler->checkPointPosition())) break;
    if (!pose && stuntModeTrackManager)
        if (const auto start = poseOf(stuntModeTrackManager->levelSpawnPoint(level), "the stunt level's start point"))
            pose = RespawnPose{start->position, start->rotation};
    if (!pose) {
        Log::warning("PlayersSpawnManager: no stunt checkpoint to respawn at");
        return;
    }
    const bool bike = kind == vehicle_kind::Bike;
    // The wrecked vehicle goes: two players on one level would both answer to the controls.
    Ref<SceneObject> wreck = player;
    SceneObject* created = createPlayerAt(bike ? player_templates : player_AtvQuad,
                                          engine().store().getInt(keys::currentPlayer), "\"currentPlayer\"",
                                          pose->position, pose->rotation);
    if (!created) return;
    if (wreck) engine().destroy(*wreck);
    pointCamerasAt(*created, false);
    setRaceParts(*created, false);
}

}  // namespace ks
