// PlayersSpawnManager: the race against one opponent. The player starts at its own point, the
// single opponent is created 0.3 s later and held at its start point until the start signal
// releases it with a drawn speed.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/waypoint_path_follower.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/ai/autopilot.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/race/level_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/position_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_builder.h"
#include "game/race/track_manager.h"

namespace ks {

namespace {

// The course of the race against one opponent.
constexpr int kMultiplayerCourse = 4;

// The opponent's drive: its navigation agent when it has one, else its path follower.
void setDriveSpeed(SceneObject& opponent, float speed) {
    if (auto* agent = opponent.getComponentInChildren<NavMeshAgent>(true)) agent->speed = speed;
    else if (auto* follower = opponent.getComponentInChildren<WaypointPathFollower>(true)) follower->speed = speed;
}

}  // namespace

void PlayersSpawnManager::multiplayerSetUp() {
    if (!track_manager) track_manager = getComponent<TrackManager>();
    if (!level_manager) level_manager = getComponent<LevelManager>();
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (ui_manager) {
        show(ui_manager->lapUI, false);
        // One crossing decides this race: there is no live place to show either.
        show(ui_manager->position_text, false);
    }
    if (!lap_manager) lap_manager = getComponentInChildren<LapManager>(true);
    if (!positionManagerRef) positionManagerRef = engine().findComponent<PositionManager>(true);

    // The tracks go and the race's own scenery comes before the player is placed: in a scene
    // whose checkpoints sit under their track roots, that scenery carries its own build of the
    // course, which must exist before anyone starts on it.
    offAllTracks();
    show(MultiPlayerEnvironment, true);
    spawnBikerFunc();
    callLater("MultiPlayer_AI_Setting", 0.3);

    for (auto& o : ObjectsToDisalbeOnClassicMode) show(o, false);
    for (auto& o : ObjectsToDisalbeOnStuntMode) show(o, false);
    if (!ObjectsToDisalbeOnStuntMode.empty()) show(ObjectsToDisalbeOnStuntMode.front(), true);
    show(Nos_button, true);
    show(ResetButton, false);

    if (player) {
        pointCamerasAt(*player, false);
        followOnRacingMinimap(*player);
        setRaceParts(*player, true);
    }
    if (RaceManager* race = getComponent<RaceManager>()) race->setEnabled(true);
    if (UIController* hud = raceHudController(engine())) hud->setEnabled(true);
}

void PlayersSpawnManager::spawnBikerFunc() {
    SettingsStore& store = engine().store();
    waypoints = track_manager ? track_manager->waypointContainer(kMultiplayerCourse) : nullptr;
    if (MultiPlayerEnvironment && (!waypoints || !waypoints->activeInHierarchy()))
        if (auto* course = MultiPlayerEnvironment->getComponentInChildren<TrackBuilder>(true)) {
            if (!course->built()) course->build();
            waypoints = course->waypointContainer();
            // The course's own grid and finish stand in for points the scene leaves empty.
            if (SceneObject* slots = course->spawnPoints()) {
                if (!Player_MultiPLayer_POS && slots->childCount() > 0) Player_MultiPLayer_POS = &slots->child(0);
                if (!AI_MultiPlayer_POS && slots->childCount() > 1) AI_MultiPlayer_POS = &slots->child(1);
            }
            if (!MultiPlayer_Destination) MultiPlayer_Destination = course->finish();
        }
    if (!waypoints) Log::warning("PlayersSpawnManager: the one-opponent race has no course");
    if (kind.empty()) return;

    const int roster = store.getInt(keys::MultiPlayerChar);
    if (roster != 0 && roster != 1) {
        Log::warning("PlayersSpawnManager: \"MultiPlayerChar\" " + std::to_string(roster) +
                     " names no roster; no player is created");
        return;
    }
    const auto start = poseOf(Player_MultiPLayer_POS.get(), "the player's start point");
    if (!start) return;
    const bool super = roster == 1;
    const std::vector<TemplateRef>* list = playerList(super);
    SceneObject* created =
        createPlayerAt(*list, store.getInt(super ? keys::Super_currentPlayer : keys::currentPlayer),
                       super ? "\"Super_currentPlayer\"" : "\"currentPlayer\"", start->position, start->rotation);
    if (!created) return;
    if (auto* direction = created->getComponent<DirectionController>()) {
        direction->setWaypointContainer(waypoints.get());
        if (ui_manager) direction->wrong_direction = ui_manager->wrong_direction;
    }
    muteSources(*created);
    if (engine().service<RunnerContext>().autopilot) addAutopilot(engine(), *created, waypoints, false);
}

void PlayersSpawnManager::MultiPlayer_AI_Setting() {
    if (kind.empty()) return;
    SettingsStore& store = engine().store();
    const int roster = store.getInt(keys::MultiPlayerChar);
    if (roster != 0 && roster != 1) {
        Log::warning("PlayersSpawnManager: \"MultiPlayerChar\" " + std::to_string(roster) +
                     " names no roster; no opponent is created");
        return;
    }
    const bool bike = kind == vehicle_kind::Bike;
    const std::vector<TemplateRef>& list =
        bike ? (roster == 0 ? AI_Multiplayer : Super_AI_Multiplayer)
             : (roster == 0 ? AI_MultiplayerQuadBike : super_AI_MultiplayerQuadBike);
    if (list.empty()) {
        Log::warning("PlayersSpawnManager: no opponent templates for the one-opponent race");
        return;
    }
    if (!bike && player)
        if (auto* car = player->getComponent<CarController>()) car->maxSpeed += 72;

    Random& random = engine().random();
    const bool repeat = store.getInt(keys::Race_Again) == 1;
    std::optional<size_t> index;
    if (repeat) index = checkedIndex(store.getInt(keys::MultiPlayer_opponent_number), list.size(),
                                     "\"MultiPlayer_opponent_number\"");
    // A repeat whose stored opponent is gone meets a fresh one rather than nobody.
    if (!index) index = static_cast<size_t>(random.range(0, static_cast<int>(list.size())));

    const auto start = poseOf(AI_MultiPlayer_POS.get(), "the opponent's start point");
    if (!start) return;
    SceneObject* opponent = engine().instantiate(list[*index], start->position, start->rotation);
    if (!opponent) {
        Log::warning("PlayersSpawnManager: opponent '" + list[*index].name + "' could not be created");
        return;
    }
    MultiPlayer_Opponent = opponent;
    opponents = opponent;
    if (positionManagerRef) positionManagerRef->enemy = opponent;
    if (auto* follower = opponent->getComponentInChildren<WaypointPathFollower>(true)) {
        if (waypoints) follower->setPathContainer(waypoints.get());
        if (!repeat && opponent->getComponentInChildren<NavMeshAgent>(true)) {
            // The agent drives; the follower keeps the pace drawn for it and stays parked.
            if (!bike) follower->speed = random.range(2.0f, 2.5f);
            else if (roster == 0) follower->speed = static_cast<float>(random.range(6, 9));
        }
    }
    // Nobody leaves the grid before the start signal.
    setDriveSpeed(*opponent, 0);
    store.setInt(keys::MultiPlayer_opponent_number, static_cast<int>(*index));
    if (repeat) store.setInt(keys::Race_Again, 0);
    muteSources(*opponent);
    if (player) followOnRacingMinimap(*player);  // the map learns its new opponent
}

void PlayersSpawnManager::AI_MultiPLayerSpeedSetting() {
    if (!MultiPlayer_Opponent || kind.empty()) return;
    Random& random = engine().random();
    if (kind == vehicle_kind::Atv) {
        setDriveSpeed(*MultiPlayer_Opponent, random.range(speedminATV, speedmaxATV));
        if (Component* spinner = componentNamedInChildren(*MultiPlayer_Opponent, "Navmesh_desitinationSetting"))
            spinner->invoke("releaseWheels");
    } else {
        setDriveSpeed(*MultiPlayer_Opponent, random.range(speedmin, speedmax) / 3.5f + random.range(0, 3));
    }
}

void PlayersSpawnManager::offAllTracks() {
    if (!track_manager) return;
    for (auto& root : track_manager->tracks) show(root, false);
}

}  // namespace ks
