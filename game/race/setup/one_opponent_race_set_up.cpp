// The set-up of the race against one opponent. The player starts at its own point, the
// single opponent is created 0.3 s later and held at its start point until the start signal
// releases it with a drawn speed.
#include "game/race/setup/one_opponent_race_set_up.h"

#include <optional>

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
    if (auto* agent = opponent.getComponentInChildren<NavMeshAgent>(true))
        agent->speed = speed;
    else if (auto* follower = opponent.getComponentInChildren<WaypointPathFollower>(true))
        follower->speed = speed;
}

}  // namespace

void OneOpponentRaceSetUp::setUp(PlayersSpawnManager& spawn) {
    if (!spawn.track_manager) spawn.track_manager = spawn.getComponent<TrackManager>();
    if (!spawn.level_manager) spawn.level_manager = spawn.getComponent<LevelManager>();
    if (!spawn.ui_manager) spawn.ui_manager = raceHudReferences(spawn.engine());
    if (spawn.ui_manager) {
        show(spawn.ui_manager->lapUI, false);
        // One crossing decides this race: there is no live place to show either.
        show(spawn.ui_manager->position_text, false);
    }
    if (!spawn.lap_manager) spawn.lap_manager = spawn.getComponentInChildren<LapManager>(true);
    if (!spawn.positionManagerRef) spawn.positionManagerRef = spawn.engine().findComponent<PositionManager>(true);

    // The tracks go and the race's own scenery comes before the player is placed: in a scene
    // whose checkpoints sit under their track roots, that scenery carries its own build of the
    // course, which must exist before anyone starts on it.
    turnOffAllTracks(spawn);
    show(spawn.MultiPlayerEnvironment, true);
    createPlayer(spawn);
    spawn.callLater("MultiPlayer_AI_Setting", 0.3);

    for (auto& o : spawn.ObjectsToDisalbeOnClassicMode) show(o, false);
    for (auto& o : spawn.ObjectsToDisalbeOnStuntMode) show(o, false);
    if (!spawn.ObjectsToDisalbeOnStuntMode.empty()) show(spawn.ObjectsToDisalbeOnStuntMode.front(), true);
    show(spawn.Nos_button, true);
    show(spawn.ResetButton, false);

    if (spawn.player) {
        spawn.pointCamerasAt(*spawn.player, false);
        spawn.followOnRacingMinimap(*spawn.player);
        setRaceParts(*spawn.player, true);
    }
    if (RaceManager* race = spawn.getComponent<RaceManager>()) race->setEnabled(true);
    if (UIController* hud = raceHudController(spawn.engine())) hud->setEnabled(true);
}

void OneOpponentRaceSetUp::createPlayer(PlayersSpawnManager& spawn) {
    SettingsStore& store = spawn.engine().store();
    spawn.waypoints = spawn.track_manager ? spawn.track_manager->waypointContainer(kMultiplayerCourse) : nullptr;
    if (spawn.MultiPlayerEnvironment && (!spawn.waypoints || !spawn.waypoints->activeInHierarchy()))
        if (auto* course = spawn.MultiPlayerEnvironment->getComponentInChildren<TrackBuilder>(true)) {
            if (!course->built()) course->build();
            spawn.waypoints = course->waypointContainer();
            // The course's own grid and finish stand in for points the scene leaves empty.
            if (SceneObject* slots = course->spawnPoints()) {
                if (!spawn.Player_MultiPLayer_POS && slots->childCount() > 0)
                    spawn.Player_MultiPLayer_POS = &slots->child(0);
                if (!spawn.AI_MultiPlayer_POS && slots->childCount() > 1) spawn.AI_MultiPlayer_POS = &slots->child(1);
            }
            if (!spawn.MultiPlayer_Destination) spawn.MultiPlayer_Destination = course->finish();
        }
    if (!spawn.waypoints) Log::warning("PlayersSpawnManager: the one-opponent race has no course");
    if (spawn.kind.empty()) return;

    const int roster = store.getInt(keys::MultiPlayerChar);
    if (roster != 0 && roster != 1) {
        Log::warning("PlayersSpawnManager: \"MultiPlayerChar\" " + std::to_string(roster) +
                     " names no roster; no player is created");
        return;
    }
    const auto start = poseOf(spawn.Player_MultiPLayer_POS.get(), "the player's start point");
    if (!start) return;
    const bool super = roster == 1;
    const std::vector<TemplateRef>* list = spawn.playerList(super);
    SceneObject* created =
        spawn.createPlayerAt(*list, store.getInt(super ? keys::Super_currentPlayer : keys::currentPlayer),
                             super ? "\"Super_currentPlayer\"" : "\"currentPlayer\"", start->position, start->rotation);
    if (!created) return;
    if (auto* direction = created->getComponent<DirectionController>()) {
        direction->setWaypointContainer(spawn.waypoints.get());
        if (spawn.ui_manager) direction->wrong_direction = spawn.ui_manager->wrong_direction;
    }
    spawn.muteSources(*created);
    if (spawn.engine().service<RunnerContext>().autopilot)
        addAutopilot(spawn.engine(), *created, spawn.waypoints, false);
}

void OneOpponentRaceSetUp::createOpponent(PlayersSpawnManager& spawn) {
    if (spawn.kind.empty()) return;
    SettingsStore& store = spawn.engine().store();
    const int roster = store.getInt(keys::MultiPlayerChar);
    if (roster != 0 && roster != 1) {
        Log::warning("PlayersSpawnManager: \"MultiPlayerChar\" " + std::to_string(roster) +
                     " names no roster; no opponent is created");
        return;
    }
    const bool bike = spawn.kind == vehicle_kind::Bike;
    const std::vector<TemplateRef>& list =
        bike ? (roster == 0 ? spawn.AI_Multiplayer : spawn.Super_AI_Multiplayer)
             : (roster == 0 ? spawn.AI_MultiplayerQuadBike : spawn.super_AI_MultiplayerQuadBike);
    if (list.empty()) {
        Log::warning("PlayersSpawnManager: no opponent templates for the one-opponent race");
        return;
    }
    if (!bike && spawn.player)
        if (auto* car = spawn.player->getComponent<CarController>()) car->maxSpeed += 72;

    Random& random = spawn.engine().random();
    const bool repeat = store.getInt(keys::Race_Again) == 1;
    std::optional<size_t> index;
    if (repeat)
        index = checkedIndex(store.getInt(keys::MultiPlayer_opponent_number), list.size(),
                             "\"MultiPlayer_opponent_number\"");
    // A repeat whose stored opponent is gone meets a fresh one rather than nobody.
    if (!index) index = static_cast<size_t>(random.range(0, static_cast<int>(list.size())));

    const auto start = poseOf(spawn.AI_MultiPlayer_POS.get(), "the opponent's start point");
    if (!start) return;
    SceneObject* opponent = spawn.engine().instantiate(list[*index], start->position, start->rotation);
    if (!opponent) {
        Log::warning("PlayersSpawnManager: opponent '" + list[*index].name + "' could not be created");
        return;
    }
    spawn.MultiPlayer_Opponent = opponent;
    spawn.opponents = opponent;
    if (spawn.positionManagerRef) spawn.positionManagerRef->enemy = opponent;
    if (auto* follower = opponent->getComponentInChildren<WaypointPathFollower>(true)) {
        if (spawn.waypoints) follower->setPathContainer(spawn.waypoints.get());
        if (!repeat && opponent->getComponentInChildren<NavMeshAgent>(true)) {
            // The agent drives; the follower keeps the pace drawn for it and stays parked.
            if (!bike)
                follower->speed = random.range(2.0f, 2.5f);
            else if (roster == 0)
                follower->speed = static_cast<float>(random.range(6, 9));
        }
    }
    // Nobody leaves the grid before the start signal.
    setDriveSpeed(*opponent, 0);
    store.setInt(keys::MultiPlayer_opponent_number, static_cast<int>(*index));
    if (repeat) store.setInt(keys::Race_Again, 0);
    spawn.muteSources(*opponent);
    if (spawn.player) spawn.followOnRacingMinimap(*spawn.player);  // the map learns its new opponent
}

void OneOpponentRaceSetUp::releaseOpponent(PlayersSpawnManager& spawn) {
    if (!spawn.MultiPlayer_Opponent || spawn.kind.empty()) return;
    Random& random = spawn.engine().random();
    if (spawn.kind == vehicle_kind::Atv) {
        setDriveSpeed(*spawn.MultiPlayer_Opponent, random.range(spawn.speedminATV, spawn.speedmaxATV));
        if (Component* spinner = componentNamedInChildren(*spawn.MultiPlayer_Opponent, "Navmesh_desitinationSetting"))
            spinner->invoke("releaseWheels");
    } else {
        setDriveSpeed(*spawn.MultiPlayer_Opponent,
                      random.range(spawn.speedmin, spawn.speedmax) / 3.5f + random.range(0, 3));
    }
}

void OneOpponentRaceSetUp::turnOffAllTracks(PlayersSpawnManager& spawn) {
    if (!spawn.track_manager) return;
    for (auto& root : spawn.track_manager->tracks) show(root, false);
}

}  // namespace ks
