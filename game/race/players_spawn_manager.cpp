/*
 * Brings a gameplay scene up in two stages and leaves the building to one of four set-up objects
 * held as members. Creation claims the shared instance and prepares the scene; the start decodes
 * the mode, reports it, settles the stunt lives and then runs the matching set-up with the manager
 * itself as argument. The operations at the end forward to those same set-up objects, so a call by
 * name and the normal start work on the same state.
 */
#include "game/race/players_spawn_manager.h"

#include "engine/core/engine.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_manager.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/race/lap_manager.h"
#include "game/race/level_manager.h"
#include "game/race/position_manager.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"
#include "game/vehicles/minimap/mini_map_widget.h"

namespace ks {

// Filled by onCreate or onStart and emptied by onDestroy, so readers have to allow for an empty
// reference, as RaceFollowCamera does.
Ref<PlayersSpawnManager> PlayersSpawnManager::instance;

// The strings are the names that data and calls by name use, so a member can be renamed in C++
// only if its string stays as it is, odd spelling included. Runtime members such as player,
// opponents, level and lives are not registered here.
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

// On entry to prepareScene gameMode still holds its FreeRide default, because the mode is decoded
// in onStart; a step placed here can't rely on mode().
void PlayersSpawnManager::onCreate() {
    // The first manager created keeps the instance for now. It is set before prepareScene, so
    // whatever that step reaches can already find the manager through it.
    if (!instance) instance = this;
    prepareScene();
}

void PlayersSpawnManager::onDestroy() {
    // The check matters when two managers overlap: if a newer one has taken the instance over in
    // its onStart, destroying the older one must not empty it.
    if (instance.get() == this) instance.reset();
}

void PlayersSpawnManager::onStart() {
    // Unlike onCreate, this takes the instance over without a check. With managers A and B created
    // and then started in that order, the instance is A until B starts and B from then on.
    instance = this;
    // Has to come before the report and the choice of set-up, which both read gameMode.
    gameMode = sceneMode(engine()).mode;
    auto& context = engine().service<RunnerContext>();
    context.report("mode", gameModeName(gameMode));
    // Read before the set-up runs, so the reported balance can't include anything the set-up
    // stores.
    context.report("coinsBefore", engine().store().getInt(keys::GameRewardS));
    // Availability is asked once, at this moment: without an ads manager or a ready video, lives
    // stays as it was, 2 by default. It is settled before setUp so that the set-up starts with the
    // final number.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get())
        if (ads->IsRewardedVideoAvailable()) lives = 3;
    // The set-up gets the manager itself because it fills in the manager's fields; the set-up
    // classes are friends and can also use its private steps.
    setUpOf(gameMode).setUp(*this);
}

// The result refers to a member of this manager, so it must not be kept longer than the manager
// lives. Repeated calls for one mode give the same object, with whatever state it holds.
ModeSetUp& PlayersSpawnManager::setUpOf(GameMode forMode) {
    switch (forMode) {
        // Classic and Super share one set-up object; the grid layout is told apart by the flag
        // passed to placeGrid.
        case GameMode::Classic:
        case GameMode::Super: return rankedRace;
        case GameMode::Multiplayer: return oneOpponentRace;
        case GameMode::Stunt: return stunt;
        // Breaks instead of returning so that a value outside the enumerators also ends at the
        // free-ride return below. With no default label, compilers can warn when a new mode is
        // added but not handled here.
        case GameMode::FreeRide: break;
    }
    return freeRide;
}

// --- operations of the set-ups

float PlayersSpawnManager::finishHeading(int trackNumber) { return RankedRaceSetUp::finishHeading(trackNumber); }

// Like the other forwards below, this doesn't check gameMode: it acts on the ranked set-up
// whichever mode the scene has. With three opponents, false puts the player on slot 0 and the
// opponents on 1 to 3.
void PlayersSpawnManager::spawnBikers() { rankedRace.placeGrid(*this, false); }

// With three opponents, true puts them on slots 0 to 2 and the player on 3.
void PlayersSpawnManager::Super_spawnBikers() { rankedRace.placeGrid(*this, true); }

void PlayersSpawnManager::level_AISetting() { rankedRace.drawOpponentStrengths(*this); }

// The count set here feeds activeFinishPoint, so it has to run first; in the normal start it does,
// at 3 s against 25 s.
void PlayersSpawnManager::RespawnEnimies() { rankedRace.countOpponentsIn(*this); }

// The number of position rows follows spawnedOpponentCount: 3 opponents give 4 rows, while a count
// still at 0 would give just one.
void PlayersSpawnManager::activeFinishPoint() { rankedRace.armFinish(*this); }

void PlayersSpawnManager::offCurrentTrack() { rankedRace.turnOffTrack(*this); }

// Belongs to the one-opponent set-up, unlike offCurrentTrack, which goes to the ranked one.
void PlayersSpawnManager::offAllTracks() { oneOpponentRace.turnOffAllTracks(*this); }

void PlayersSpawnManager::spawnBikerFunc() { oneOpponentRace.createPlayer(*this); }

// Must run before AI_MultiPLayerSpeedSetting, which releases the opponent created here.
void PlayersSpawnManager::MultiPlayer_AI_Setting() { oneOpponentRace.createOpponent(*this); }

// With the default limits a motorcycle's draw gives 110 / 3.5 = 31.4 to 134 / 3.5 = 38.3 m/s, so
// with the extra 0 to 2 it rides at about 31.4 to 40.3 m/s.
void PlayersSpawnManager::AI_MultiPLayerSpeedSetting() { oneOpponentRace.releaseOpponent(*this); }

void PlayersSpawnManager::DisableObjectsOnStuntMode() { stunt.hideStuntObjects(*this); }

// The old player object is replaced, so code that holds its own reference to the vehicle should
// read `player` again afterwards.
void PlayersSpawnManager::StuntModeRespawn() { stunt.respawn(*this); }

}  // namespace ks
