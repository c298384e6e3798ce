// The set-up of the stunt scene. The chosen stunt level is switched on and the player
// starts at its start point, without the race's checkpoint, minimap and wrong-way parts; the
// stunt checkpoint handler on the vehicle later says where a respawn goes.
#include "game/race/setup/stunt_set_up.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "engine/core/runner_context.h"
#include "game/hud/ui_controller.h"
#include "game/modes/stunt/car_rotate.h"
#include "game/modes/stunt/stunt_mode_check_point_handler.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/race/ai/stunt_autopilot.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

namespace {

// What a vehicle needs on a stunt level besides its template: the respawn point, the bike's air
// control and, for a scripted run, the stunt autopilot.
void equipForStunts(PlayersSpawnManager& spawn, SceneObject& vehicle, bool bike) {
    if (!vehicle.getComponentInChildren<StuntModeCheckPointHandler>(true)) vehicle.addComponent<StuntModeCheckPointHandler>();
    if (bike && !vehicle.getComponent<CarRotate>()) vehicle.addComponent<CarRotate>();
    if (spawn.engine().service<RunnerContext>().autopilot && !vehicle.getComponent<StuntAutopilot>())
        vehicle.addComponent<StuntAutopilot>();
}

}  // namespace

void StuntSetUp::setUp(PlayersSpawnManager& spawn) {
    SettingsStore& store = spawn.engine().store();
    spawn.playMusicCue(GameMode::Stunt);
    if (!spawn.stuntModeTrackManager) spawn.stuntModeTrackManager = spawn.getComponent<StuntModeTrackManager>();
    if (!spawn.stuntModeTrackManager)
        spawn.stuntModeTrackManager = spawn.engine().findComponent<StuntModeTrackManager>(true);
    if (!spawn.stuntModeTrackManager) {
        Log::warning("PlayersSpawnManager: this scene has no stunt levels; the stunt level is not set up");
        return;
    }
    // Level 30 is past the last stunt level and wraps to the first.
    if (store.getInt(keys::SelectedLevel) == 30) store.setInt(keys::SelectedLevel, 0);
    spawn.level = store.getInt(keys::SelectedLevel);

    const auto& manager = *spawn.stuntModeTrackManager;
    const auto levelIndex = checkedIndex(spawn.level, manager.StuntLevels.size(), "stunt level (\"SelectedLevel\")");
    const auto start =
        levelIndex ? poseOf(manager.levelSpawnPoint(spawn.level), "the stunt level's start point") : std::nullopt;
    if (start && !spawn.kind.empty()) {
        const bool bike = spawn.kind == vehicle_kind::Bike;
        if (SceneObject* created = spawn.createPlayerAt(bike ? spawn.player_templates : spawn.player_AtvQuad,
                                                        store.getInt(keys::currentPlayer), "\"currentPlayer\"",
                                                        start->position, start->rotation)) {
            spawn.pointCamerasAt(*created, false);
            setRaceParts(*created, false);
            spawn.muteSources(*created);
            equipForStunts(spawn, *created, bike);
        }
    }
    if (levelIndex) show(manager.StuntLevels[*levelIndex], true);
    if (SceneObject* firstTrack = manager.trackRoot(0)) firstTrack->setActive(true);
    show(spawn.Nos_button, false);
    show(spawn.MultiPlayerEnvironment, false);

    if (RaceManager* race = spawn.getComponent<RaceManager>()) {
        race->setEnabled(true);
        show(race->gamePlayBtnsAtv, false);
    }
    if (UIController* hud = raceHudController(spawn.engine())) hud->setEnabled(true);
    spawn.callLater("DisableObjectsOnStuntMode", 0.7);
}

void StuntSetUp::hideStuntObjects(PlayersSpawnManager& spawn) {
    for (auto& o : spawn.ObjectsToDisalbeOnStuntMode) show(o, false);
}

void StuntSetUp::respawn(PlayersSpawnManager& spawn) {
    if (spawn.kind.empty()) return;
    std::optional<RespawnPose> pose, addedHandlersPose;
    // A checkpoint handler the vehicle brings answers before the one this set-up added.
    if (spawn.player)
        for (Component* c : spawn.player->allComponents())
            if (const auto* handler = dynamic_cast<const RespawnCheckpoint*>(c)) {
                if (dynamic_cast<const StuntModeCheckPointHandler*>(c)) {
                    if (!addedHandlersPose) addedHandlersPose = handler->checkPointPosition();
                } else if ((pose = handler->checkPointPosition())) {
                    break;
                }
            }
    if (!pose) pose = addedHandlersPose;
    if (!pose && spawn.stuntModeTrackManager)
        if (const auto start =
                poseOf(spawn.stuntModeTrackManager->levelSpawnPoint(spawn.level), "the stunt level's start point"))
            pose = RespawnPose{start->position, start->rotation};
    if (!pose) {
        Log::warning("PlayersSpawnManager: no stunt checkpoint to respawn at");
        return;
    }
    const bool bike = spawn.kind == vehicle_kind::Bike;
    // The wrecked vehicle goes: two players on one level would both answer to the controls.
    Ref<SceneObject> wreck = spawn.player;
    SceneObject* created = spawn.createPlayerAt(bike ? spawn.player_templates : spawn.player_AtvQuad,
                                                spawn.engine().store().getInt(keys::currentPlayer), "\"currentPlayer\"",
                                                pose->position, pose->rotation);
    if (!created) return;
    equipForStunts(spawn, *created, bike);
    // The new vehicle starts where the last one had got to.
    if (wreck)
        if (const auto* old = wreck->getComponent<StuntModeCheckPointHandler>())
            if (auto* handler = created->getComponent<StuntModeCheckPointHandler>())
                handler->CheckPointPosition = old->CheckPointPosition;
    if (wreck) spawn.engine().destroy(*wreck);
    spawn.pointCamerasAt(*created, false);
    setRaceParts(*created, false);
}

}  // namespace ks
