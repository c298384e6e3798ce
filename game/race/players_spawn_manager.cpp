#include "game/race/players_spawn_manager.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/race/ai/autopilot.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/centre_line_driver.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/race/level_manager.h"
#include "game/race/position_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/race_rules.h"
#include "game/race/race_vehicle.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"
#include "game/race/trigger_detector.h"
#include "game/race/vehicle_upgrade_tables.h"
#include "game/vehicles/minimap/mini_map_widget.h"

namespace ks {

Ref<PlayersSpawnManager> PlayersSpawnManager::instance;

KS_REGISTER_COMPONENT(PlayersSpawnManager) {
    type.field("bikeMode", &PlayersSpawnManager::bikeMode)
        .field("atvMode", &PlayersSpawnManager::atvMode)
        .field("testBikes", &PlayersSpawnManager::testBikes)
        .field("testBikeNum", &PlayersSpawnManager::testBikeNum)
        .field("bikeControls", &PlayersSpawnManager::bikeControls)
        .field("fillAmountBikeNitro", &PlayersSpawnManager::fillAmountBikeNitro)
        .field("atvControls", &PlayersSpawnManager::atvControls)
        .field("bike_camera", &PlayersSpawnManager::bike_camera)
        .field("atv_Camera", &PlayersSpawnManager::atv_Camera)
        .field("opponent_templates", &PlayersSpawnManager::opponent_templates)
        .field("opponent_templates_ATV", &PlayersSpawnManager::opponent_templates_ATV)
        .field("SuperMode_OpponentTemplates", &PlayersSpawnManager::SuperMode_OpponentTemplates)
        .field("superMode_OpponentTemplatesATV", &PlayersSpawnManager::superMode_OpponentTemplatesATV)
        .field("player_templates", &PlayersSpawnManager::player_templates)
        .field("player_AtvQuad", &PlayersSpawnManager::player_AtvQuad)
        .field("player_AtvQuad_WithTrolly", &PlayersSpawnManager::player_AtvQuad_WithTrolly)
        .field("Super_player_templates", &PlayersSpawnManager::Super_player_templates)
        .field("super_PlayerAtvQuad", &PlayersSpawnManager::super_PlayerAtvQuad)
        .field("obstacles", &PlayersSpawnManager::obstacles)
        .field("Gameplay_UI_FullCanvas", &PlayersSpawnManager::Gameplay_UI_FullCanvas)
        .field("MainEnvironment", &PlayersSpawnManager::MainEnvironment)
        .field("MultiPlayerEnvironment", &PlayersSpawnManager::MultiPlayerEnvironment)
        .field("Nos_button", &PlayersSpawnManager::Nos_button)
        .field("ObjectsToDisalbeOnStuntMode", &PlayersSpawnManager::ObjectsToDisalbeOnStuntMode)
        .field("ObjectsToDisalbeOnClassicMode", &PlayersSpawnManager::ObjectsToDisalbeOnClassicMode)
        .field("GameplayButtons", &PlayersSpawnManager::GameplayButtons)
        .field("ResetButton", &PlayersSpawnManager::ResetButton)
        .field("minimap", &PlayersSpawnManager::minimap)
        .field("miniMapNew", &PlayersSpawnManager::miniMapNew)
        .field("miniMapParent", &PlayersSpawnManager::miniMapParent)
        .field("miniMapRef", &PlayersSpawnManager::miniMapRef)
        .field("freeMode", &PlayersSpawnManager::freeMode)
        .field("forTransportObj", &PlayersSpawnManager::forTransportObj)
        .field("missionTransportUIRef", &PlayersSpawnManager::missionTransportUIRef)
        .field("callPanel", &PlayersSpawnManager::callPanel)
        .field("speedmin", &PlayersSpawnManager::speedmin)
        .field("speedmax", &PlayersSpawnManager::speedmax)
        .field("speedminATV", &PlayersSpawnManager::speedminATV)
        .field("speedmaxATV", &PlayersSpawnManager::speedmaxATV)
        .field("Super_AI_Multiplayer", &PlayersSpawnManager::Super_AI_Multiplayer)
        .field("super_AI_MultiplayerQuadBike", &PlayersSpawnManager::super_AI_MultiplayerQuadBike)
        .field("AI_Multiplayer", &PlayersSpawnManager::AI_Multiplayer)
        .field("AI_MultiplayerQuadBike", &PlayersSpawnManager::AI_MultiplayerQuadBike)
        .field("MultiPlayer_Destination", &PlayersSpawnManager::MultiPlayer_Destination)
        .field("AI_MultiPlayer_POS", &PlayersSpawnManager::AI_MultiPlayer_POS)
        .field("Player_MultiPLayer_POS", &PlayersSpawnManager::Player_MultiPLayer_POS)
        .field("stuntModeTrackManager", &PlayersSpawnManager::stuntModeTrackManager)
        .field("level_manager", &PlayersSpawnManager::level_manager)
        .field("track_manager", &PlayersSpawnManager::track_manager)
        .field("ui_manager", &PlayersSpawnManager::ui_manager)
        .field("lap_manager", &PlayersSpawnManager::lap_manager)
        .op("spawnBikers", &PlayersSpawnManager::spawnBikers)
        .op("Super_spawnBikers", &PlayersSpawnManager::Super_spawnBikers)
        .op("level_AISetting", &PlayersSpawnManager::level_AISetting)
        .op("RespawnEnimies", &PlayersSpawnManager::RespawnEnimies)
        .op("activeFinishPoint", &PlayersSpawnManager::activeFinishPoint)
        .op("offCurrentTrack", &PlayersSpawnManager::offCurrentTrack)
        .op("offAllTracks", &PlayersSpawnManager::offAllTracks)
        .op("spawnBikerFunc", &PlayersSpawnManager::spawnBikerFunc)
        .op("MultiPlayer_AI_Setting", &PlayersSpawnManager::MultiPlayer_AI_Setting)
        .op("AI_MultiPLayerSpeedSetting", &PlayersSpawnManager::AI_MultiPLayerSpeedSetting)
        .op("DisableObjectsOnStuntMode", &PlayersSpawnManager::DisableObjectsOnStuntMode)
        .op("StuntModeRespawn", &PlayersSpawnManager::StuntModeRespawn)
        .op("onATVWithTrolley", &PlayersSpawnManager::onATVWithTrolley)
        .op("offAtvWithTrolley", &PlayersSpawnManager::offAtvWithTrolley)
        .op("resetATVQuadBike", &PlayersSpawnManager::resetATVQuadBike)
        .op("resetQuadBikeToLastPoint", &PlayersSpawnManager::resetQuadBikeToLastPoint)
        .op("pointerDOwn", &PlayersSpawnManager::pointerDOwn)
        .op("pointerUp", &PlayersSpawnManager::pointerUp)
        .op("triggerNitro", &PlayersSpawnManager::triggerNitro)
        .op("CarRotater", &PlayersSpawnManager::CarRotater)
        .op("setPositionInOutRing", &PlayersSpawnManager::setPositionInOutRing)
        .op("playRoundAnim", &PlayersSpawnManager::playRoundAnim)
        .op("playerMusicSetting", &PlayersSpawnManager::playerMusicSetting)
        .op("musicSetting", &PlayersSpawnManager::musicSetting)
        .op("BikeEnineMusic_ON", &PlayersSpawnManager::BikeEnineMusic_ON)
        .op("BikeEngineMusic_OFF", &PlayersSpawnManager::BikeEngineMusic_OFF)
        .op("offBikeControls", &PlayersSpawnManager::offBikeControls)
        .op("offAtvControls", &PlayersSpawnManager::offAtvControls);
}

float PlayersSpawnManager::finishHeading(int trackNumber) {
    switch (trackNumber) {
        case 1:
        case 2: return 180.0f;
        case 3:
        case 4: return -225.0f;
        default: return 0.0f;
    }
}

void PlayersSpawnManager::onCreate() {
    if (!instance) instance = this;
    SettingsStore& store = engine().store();
    isMiniMapOn = false;
    show(miniMapParent, store.getInt(keys::FreeMode) == 1);
    show(miniMapNew, false);
    if (bikeMode) store.setString(keys::vehicleSelection, vehicle_kind::Bike);
    if (atvMode) store.setString(keys::vehicleSelection, vehicle_kind::Atv);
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
        kind.clear();
    }
    if (MainEnvironment && store.getInt(keys::StuntMode) == 0) MainEnvironment->setActive(false);
    const int stunt = store.getInt(keys::StuntMode), super = store.getInt(keys::SuperMode);
    if ((stunt == 1 && super == 0) || (stunt == 0 && super == 1))
        playMusicCue(stunt == 1 ? GameMode::Stunt : GameMode::Super);
}

void PlayersSpawnManager::playMusicCue(GameMode forMode) {
    AudioManagerMy* audio = AudioManagerMy::audioInstance.get();
    if (!audio || forMode == GameMode::Multiplayer) return;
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

void PlayersSpawnManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void PlayersSpawnManager::onStart() {
    instance = this;
    gameMode = decodeGameMode(engine().store());
    auto& context = engine().service<RunnerContext>();
    context.report("mode", gameModeName(gameMode));
    context.report("coinsBefore", engine().store().getInt(keys::GameRewardS));
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get())
        if (ads->IsRewardedVideoAvailable()) lives = 3;
    switch (gameMode) {
        case GameMode::Classic: classicSetUp(false); break;
        case GameMode::Super: classicSetUp(true); break;
        case GameMode::Multiplayer: multiplayerSetUp(); break;
        case GameMode::Stunt: stuntSetUp(); break;
        case GameMode::FreeRide: freeRideSetUp(); break;
    }
}

void PlayersSpawnManager::classicSetUp(bool super) {
    SettingsStore& store = engine().store();
    playMusicCue(super ? GameMode::Super : GameMode::Classic);
    if (!track_manager) track_manager = getComponent<TrackManager>();
    if (!level_manager) level_manager = getComponent<LevelManager>();
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (!lap_manager) lap_manager = getComponentInChildren<LapManager>(true);
    if (!positionManagerRef) positionManagerRef = engine().findComponent<PositionManager>(true);
    if (ui_manager) {
        show(ui_manager->atvNosBtn, !super);
        show(ui_manager->shieldBtn, super);
    }
    show(MultiPlayerEnvironment, false);

    // Level 30 is the end of the classic career and wraps to the first level; the super career
    // keeps the value, and a level without a record skips the race set-up.
    if (!super && store.getInt(keys::SelectedLevel) == 30) store.setInt(keys::SelectedLevel, 0);
    level = store.getInt(keys::SelectedLevel);
    const Levels* record = level_manager ? level_manager->level(level) : nullptr;
    if (!record) {
        Log::warning("PlayersSpawnManager: no level record for \"SelectedLevel\" = " + std::to_string(level) +
                     "; the race is not set up");
        return;
    }
    laps = record->laps;
    callLater("level_AISetting", 0.5);
    if (!activateTrack(*record)) return;
    show(Nos_button, false);
    createOpponents(*record, super);
    if (super) Super_spawnBikers();
    else spawnBikers();
    callLater("RespawnEnimies", 3.0);
    for (auto& o : ObjectsToDisalbeOnClassicMode) show(o, false);
    engine().service<RunnerContext>().report("level", level);
    engine().service<RunnerContext>().report("track", track);
}

bool PlayersSpawnManager::activateTrack(const Levels& record) {
    track = record.trackNumber;
    engine().store().setInt(keys::selectedTrack, track);
    engine().store().save();
    if (!track_manager || !track_manager->trackRoot(track)) {
        Log::warning("PlayersSpawnManager: track " + std::to_string(track) + " does not exist in this scene");
        return false;
    }
    track_manager->track = track;
    track_manager->trackRoot(track)->setActive(true);
    waypoints = track_manager->waypointContainer(track);
    return true;
}

bool PlayersSpawnManager::createOpponents(const Levels& record, bool super) {
    if (kind.empty()) return false;
    const bool bike = kind == vehicle_kind::Bike;
    const bool knockout = engine().store().getInt(keys::currentMode) == 2;
    const std::vector<TemplateRef>& list =
        super ? (bike ? SuperMode_OpponentTemplates : superMode_OpponentTemplatesATV)
              : (bike ? opponent_templates : opponent_templates_ATV);
    if (knockout && track >= 0 && track < static_cast<int>(obstacles.size())) show(obstacles[track], true);
    std::optional<size_t> index;
    if (super) {
        const int bound = superGroupDrawBound(level, static_cast<int>(list.size()));
        if (bound == 0) {
            Log::warning("PlayersSpawnManager: no super opponent-group templates; the race has no opponents");
            return false;
        }
        index = static_cast<size_t>(engine().random().range(0, bound));
    } else {
        index = checkedIndex(knockout ? 2 : record.opponent, list.size(), "opponent group");
    }
    if (!index) return false;
    SceneObject* group = engine().instantiate(list[*index]);
    if (!group) {
        Log::warning("PlayersSpawnManager: opponent group '" + list[*index].name + "' could not be created");
        return false;
    }
    opponents = group;
    return true;
}

void PlayersSpawnManager::spawnBikers() {
    placeOpponents(false);
    createPlayer(false);
}

void PlayersSpawnManager::Super_spawnBikers() {
    placeOpponents(true);
    createPlayer(true);
}

void PlayersSpawnManager::placeOpponents(bool super) {
    if (!opponents) return;
    SceneObject* slots = track_manager ? track_manager->spawnPointObject(track) : nullptr;
    for (size_t k = 0; k < opponents->childCount(); ++k) {
        SceneObject& opponent = opponents->child(k);
        if (auto* driver = opponent.getComponent<OpponentController>()) driver->waypoint_container = waypoints;
        for (Component* c : opponent.allComponents())
            if (auto* driver = dynamic_cast<CentreLineDriver*>(c)) driver->waypoint_container = waypoints;
        const size_t slot = super ? k : k + 1;
        if (slots && slot < slots->childCount()) {
            const Transform& s = slots->child(slot).transform();
            opponent.transform().setPositionAndRotation(s.position(), s.rotation());
        } else {
            Log::warning("PlayersSpawnManager: track " + std::to_string(track) + " has no spawn slot " +
                         std::to_string(slot));
        }
        if (auto* detector = opponent.getComponent<TriggerDetector>()) detector->total_laps = laps;
        muteSources(opponent);
    }
}

const std::vector<TemplateRef>* PlayersSpawnManager::playerList(bool super) const {
    if (kind == vehicle_kind::Bike) return super ? &Super_player_templates : &player_templates;
    if (kind == vehicle_kind::Atv) return super ? &super_PlayerAtvQuad : &player_AtvQuad;
    return nullptr;
}

void PlayersSpawnManager::createPlayer(bool super) {
    const std::vector<TemplateRef>* list = playerList(super);
    if (!list) return;
    SettingsStore& store = engine().store();
    const int vehicleIndex = store.getInt(super ? keys::Super_currentPlayer : keys::currentPlayer);
    SceneObject* slots = track_manager ? track_manager->spawnPointObject(track) : nullptr;
    const size_t slot = super && opponents ? opponents->childCount() : 0;
    Vec3 position(0);
    Quat rotation(1, 0, 0, 0);
    if (slots && slot < slots->childCount()) {
        position = slots->child(slot).transform().position();
        rotation = slots->child(slot).transform().rotation();
    } else {
        Log::warning("PlayersSpawnManager: track " + std::to_string(track) + " has no spawn slot " + std::to_string(slot));
    }
    SceneObject* created = createPlayerAt(*list, vehicleIndex, super ? "\"Super_currentPlayer\"" : "\"currentPlayer\"",
                                          position, rotation);
    if (!created) return;
    RaceVehicle* vehicle = findRaceVehicle(*created);
    if (kind == vehicle_kind::Bike && vehicle)
        if (auto* tables = created->getComponent<VehicleUpgradeTables>()) {
            enginearr = tables->enginePower;
            forwardspeedarr = tables->forwardSpeedLimit;
            brakearr = tables->brakePower;
            applyMotorcycleUpgrades(*vehicle, *tables, store, vehicleIndex);
        }
    followOnRacingMinimap(*created);
    // The camera of the kind follows the player in both careers: a quad bike left without its
    // camera would be raced from wherever that camera stood.
    pointCamerasAt(*created, true);
    if (auto* direction = created->getComponent<DirectionController>()) {
        direction->setWaypointContainer(waypoints.get());
        if (ui_manager) direction->wrong_direction = ui_manager->wrong_direction;
    }
    muteSources(*created);
    if (engine().service<RunnerContext>().autopilot) addAutopilot(engine(), *created, waypoints);
    if (RaceManager* race = getComponent<RaceManager>()) race->setEnabled(true);
    if (UIController* hud = raceHudController(engine())) hud->setEnabled(true);
    callLater("activeFinishPoint", 25.0);
}

void PlayersSpawnManager::level_AISetting() {
    if (!opponents || kind.empty()) return;
    const bool quadRace = kind == vehicle_kind::Atv;
    PlayerStrength p{0, 0, 0};
    if (const RaceVehicle* mine = player ? findRaceVehicle(*player) : nullptr)
        p = {mine->enginePower(), mine->shiftPower(), mine->forwardSpeedLimit()};
    else if (!quadRace)
        return;  // a motorcycle race measures the opponents against a player who is not there
    std::vector<RaceVehicle*> rivals;
    for (size_t k = 0; k < opponents->childCount(); ++k)
        if (RaceVehicle* v = findRaceVehicle(opponents->child(k))) rivals.push_back(v);
    if (rivals.empty()) return;
    Random& random = engine().random();
    for (RaceVehicle* v : rivals) {
        const OpponentStrength s = drawOpponentStrength(random, quadRace, p);
        v->setEnginePower(s.enginePower);
        v->setShiftPower(s.shiftPower);
        v->setForwardSpeedLimit(s.forwardSpeedLimit);
    }
    for (int setting = 0; setting < 3; ++setting) {
        RaceVehicle* v = rivals[static_cast<size_t>(random.range(0, static_cast<int>(rivals.size())))];
        const float value = drawWeakenedSetting(random, quadRace, p, setting);
        if (setting == 0) v->setEnginePower(value);
        else if (setting == 1) v->setShiftPower(value);
        else v->setForwardSpeedLimit(value);
    }
}

void PlayersSpawnManager::RespawnEnimies() {
    i = 3;
    if (track_manager) waypoints = track_manager->waypointContainer(track);
}

void PlayersSpawnManager::activeFinishPoint() {
    SceneObject* finish = track_manager ? track_manager->finishPoint(track) : nullptr;
    if (!finish) {
        Log::warning("PlayersSpawnManager: track " + std::to_string(track) + " has no finish object to arm");
        return;
    }
    finish->transform().setEulerAngles(Vec3(0, finishHeading(track), 0));
    finish->setTag("Finish");
    if (!ui_manager) return;
    for (SceneObject* list : {ui_manager->complete_positions.get(), ui_manager->fail_positions.get()}) {
        if (!list) continue;
        for (int row = 0; row <= i && row < static_cast<int>(list->childCount()); ++row) list->child(row).setActive(true);
    }
}

void PlayersSpawnManager::offCurrentTrack() {
    if (SceneObject* root = track_manager ? track_manager->trackRoot(track) : nullptr) root->setActive(false);
}

void PlayersSpawnManager::BikeEnineMusic_ON() {
    if (kind != vehicle_kind::Bike || !player) return;
    for (const char* name : {"IdleSound", "LowSound"})
        if (SceneObject* sound = player->findDescendant(name)) sound->setActive(true);
}

void PlayersSpawnManager::BikeEngineMusic_OFF() {
    if (kind != vehicle_kind::Bike) return;
    if (player)
        for (const char* name : {"IdleSound", "LowSound"})
            if (SceneObject* sound = player->findDescendant(name)) sound->setActive(false);
    show(bike_camera, false);
}

void PlayersSpawnManager::setButtons(bool active) {
    for (auto& b : GameplayButtons) show(b, active);
}

void PlayersSpawnManager::offBikeControls(bool onOff) { setButtons(onOff); }

void PlayersSpawnManager::offAtvControls(bool onOff) { setButtons(onOff); }

}  // namespace ks
