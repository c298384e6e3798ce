// PlayersSpawnManager: the creation-time choices of the vehicle kind, creating the player's
// vehicle and pointing the cameras, the minimaps and the sound setting at it, and the music cue of
// the mode — the pieces every set-up shares.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/vehicles/car_chase_camera.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/settings_keys.h"
#include "game/race/lap_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/vehicles/bike_camera.h"
#include "game/vehicles/minimap/mini_map_cam_script.h"
#include "game/vehicles/minimap/mini_map_widget.h"

namespace ks {

// Settles the mode and vehicle kind that the rest of the spawn code branches on. The scene's
// overrides go into the store before the kind is read back, so they replace the garage's choice
// here and for later readers of the same keys.
void PlayersSpawnManager::prepareScene() {
    SettingsStore& store = engine().store();
    gameMode = sceneMode(engine()).mode;
    isMiniMapOn = false;
    show(miniMapParent, gameMode == GameMode::FreeRide);
    show(miniMapNew, false);
    if (bikeMode) store.setString(keys::vehicleSelection, vehicle_kind::Bike);
    // Written after the bike override, so a scene with both flags set ends up with the quad bike.
    if (atvMode) store.setString(keys::vehicleSelection, vehicle_kind::Atv);
    // The set-ups read this key as the index into their vehicle list, which is how the test number
    // reaches createPlayerAt.
    if (testBikes) store.setInt(keys::currentPlayer, testBikeNum);
    kind = store.getString(keys::vehicleSelection);
    if (kind == vehicle_kind::Bike || kind == vehicle_kind::Atv) {
        const bool bike = kind == vehicle_kind::Bike;
        show(bike_camera, bike);
        show(bikeControls, bike);
        show(atv_Camera, !bike);
        show(atvControls, !bike);
    } else {
        Log::warning("PlayersSpawnManager: \"vehicleSelection\" is '" + kind + "', neither '" + vehicle_kind::Bike +
                     "' nor '" + vehicle_kind::Atv + "': no vehicle is spawned");
        // An empty kind is the signal for "no vehicle": the stunt set-up and the trolley swap test
        // for it, and playerList returns null.
        kind.clear();
    }
    if (MainEnvironment && gameMode != GameMode::Stunt) MainEnvironment->setActive(false);
    // The stunt and super cues start before the set-up, so the scene does not open in silence.
    if (gameMode == GameMode::Stunt || gameMode == GameMode::Super) playMusicCue(gameMode);
}

// Returns null on a bad index or a failed instantiation, and in both cases leaves player and the
// cached controllers as they were. The stunt respawn relies on this: it destroys the wreck only
// after a new vehicle exists. The previous player is not destroyed here, so a caller replacing one
// must keep its own reference.
SceneObject* PlayersSpawnManager::createPlayerAt(const std::vector<TemplateRef>& list, int index,
                                                 const std::string& key, const Vec3& position, const Quat& rotation) {
    const auto checked = checkedIndex(index, list.size(), key);
    if (!checked) return nullptr;
    SceneObject* created = engine().instantiate(list[*checked], position, rotation);
    if (!created) {
        Log::warning("PlayersSpawnManager: player vehicle '" + list[*checked].name + "' could not be created");
        return nullptr;
    }
    player = created;
    // The runner's report names what the garage sent into the race.
    RunnerContext& report = engine().service<RunnerContext>();
    report.report("vehicleIndex", static_cast<int>(*checked));
    report.report("vehicleTemplate", list[*checked].name);
    // These caches are replaced together with player; left alone, they would still refer to the
    // previous vehicle.
    bike_controller = raceVehicleComponent(*created);
    quad_controller = created->getComponent<CarController>();
    bikeAnim = componentNamedInChildren(*created, "BikeAnimation");
    return created;
}

// The branch follows kind, not the vehicle passed in. That is why the trolley swap sets kind to
// the quad bike around its call and restores it afterwards. Without withLapSource the camera keeps
// whatever lap source it already had.
void PlayersSpawnManager::pointCamerasAt(SceneObject& vehicle, bool withLapSource) {
    if (kind == vehicle_kind::Bike && bike_camera) {
        if (auto* camera = bike_camera->getComponentInChildren<BikeCamera>(true)) {
            if (withLapSource) camera->lap_manager = lap_manager;
            camera->setTarget(&vehicle);
        }
    } else if (kind == vehicle_kind::Atv && atv_Camera) {
        if (auto* camera = atv_Camera->getComponentInChildren<CarChaseCamera>(true)) {
            if (withLapSource) camera->lapManager = lap_manager.get();
            camera->setTarget(&vehicle);
        }
        quad_controller = vehicle.getComponent<CarController>();
    }
}

// The widget takes precedence; the camera follower gets the target only when no widget is found
// under the minimap object.
void PlayersSpawnManager::followOnRacingMinimap(SceneObject& vehicle) {
    if (!minimap) return;
    if (auto* widget = minimap->getComponentInChildren<MiniMapWidget>(true)) {
        widget->setTarget(&vehicle);
        widget->refreshIcons();
    } else if (auto* follower = minimap->getComponentInChildren<MiniMapCamScript>(true)) {
        follower->target = &vehicle;
    }
}

void PlayersSpawnManager::showDriveControls(bool bike) {
    show(bike_camera, bike);
    show(bikeControls, bike);
    show(atv_Camera, !bike);
    show(atvControls, !bike);
}

// A stored 1 mutes and 0 unmutes. With any other value the sources keep the mute state they came
// with.
void PlayersSpawnManager::muteSources(SceneObject& racer) {
    const int sound = engine().store().getInt(keys::sound);
    if (sound != 0 && sound != 1) return;
    for (AudioSource* source : racer.getComponentsInChildren<AudioSource>(true)) source->mute = sound == 1;
}

void PlayersSpawnManager::playerMusicSetting() {
    if (!player) return;
    // Emptied first so that a second call, after the player has been replaced, does not keep the
    // old vehicle's sources in the list.
    audio_source.clear();
    for (AudioSource* source : player->getComponentsInChildren<AudioSource>(true)) audio_source.emplace_back(source);
    muteSources(*player);
}

// The index is the opponent's position among the children of opponents. The source list holds one
// opponent at a time: calling with 0 and then 1 leaves only the sources of opponent 1, though both
// have had the sound setting applied. An index out of range returns before the list is cleared.
void PlayersSpawnManager::musicSetting(int index) {
    if (!opponents) return;
    const auto checked = checkedIndex(index, opponents->childCount(), "opponent");
    if (!checked) return;
    SceneObject& opponent = opponents->child(*checked);
    audio_source1.clear();
    for (AudioSource* source : opponent.getComponentsInChildren<AudioSource>(true)) audio_source1.emplace_back(source);
    muteSources(opponent);
}

// Depends on kind, so prepareScene calls it only after the kind is settled. Multiplayer leaves the
// current cue alone.
void PlayersSpawnManager::playMusicCue(GameMode forMode) {
    AudioManagerMy* audio = AudioManagerMy::audioInstance.get();
    if (!audio || forMode == GameMode::Multiplayer) return;
    // Tested ahead of the mode, so a quad bike gets the same cue in classic, super and stunt
    // alike.
    if (kind == vehicle_kind::Atv) {
        audio->switchCue(cues::ATVBackgroundMusic);
        return;
    }
    switch (forMode) {
        case GameMode::Classic: audio->switchCue(cues::RacingMode); break;
        case GameMode::Super: audio->switchCue(cues::SuperModeGP); break;
        case GameMode::Stunt: audio->switchCue(cues::StuntModeGP); break;
        default: audio->switchCue(cues::FreeModeMusic); break;
    }
}

// The result points at the manager's own list, not a copy, and is null when no kind is set, so
// callers must check it before dereferencing.
const std::vector<TemplateRef>* PlayersSpawnManager::playerList(bool super) const {
    if (kind == vehicle_kind::Bike) return super ? &Super_player_templates : &player_templates;
    if (kind == vehicle_kind::Atv) return super ? &super_PlayerAtvQuad : &player_AtvQuad;
    return nullptr;
}

}  // namespace ks
