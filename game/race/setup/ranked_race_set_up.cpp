// The set-up of the ranked races: classic and super racing and their knockout variant. The level
// record picks the track, the laps and the opponent group; the opponents stand on the track's
// grid with the player in front of them (classic) or behind them (super), and the finish is armed
// once everyone is under way.
#include "game/race/setup/ranked_race_set_up.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/ai/autopilot.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/centre_line_driver.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/race/level_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/position_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/race_rules.h"
#include "game/race/race_vehicle.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"
#include "game/race/trigger_detector.h"
#include "game/race/vehicle_upgrade_tables.h"

namespace ks {

// Gives the yaw in degrees that armFinish applies to the finish object. Tracks 1 and 2 share one
// heading, 3 and 4 another (-225 is the same direction as 135), and every other number keeps 0.
float RankedRaceSetUp::finishHeading(int trackNumber) {
    switch (trackNumber) {
        case 1:
        case 2:
            return 180.0f;
        case 3:
        case 4:
            return -225.0f;
        default:
            return 0.0f;
    }
}

// Each step feeds the next: the level record gives the laps and the track, the track gives the
// waypoints and the grid, and the opponents must exist before the grid is filled. A missing record
// or track ends the set-up before any vehicle is created.
void RankedRaceSetUp::setUp(PlayersSpawnManager& spawn) {
    const bool super = spawn.mode() == GameMode::Super;
    SettingsStore& store = spawn.engine().store();
    spawn.playMusicCue(super ? GameMode::Super : GameMode::Classic);
    if (!spawn.track_manager) spawn.track_manager = spawn.getComponent<TrackManager>();
    if (!spawn.level_manager) spawn.level_manager = spawn.getComponent<LevelManager>();
    if (!spawn.ui_manager) spawn.ui_manager = raceHudReferences(spawn.engine());
    if (!spawn.lap_manager) spawn.lap_manager = spawn.getComponentInChildren<LapManager>(true);
    if (!spawn.positionManagerRef) spawn.positionManagerRef = spawn.engine().findComponent<PositionManager>(true);
    if (spawn.ui_manager) {
        show(spawn.ui_manager->atvNosBtn, !super);
        show(spawn.ui_manager->shieldBtn, super);
    }
    show(spawn.MultiPlayerEnvironment, false);

    // Level 30 is the end of the classic career and wraps to the first level; the super career
    // keeps the value, and a level without a record skips the race set-up.
    if (!super && store.getInt(keys::SelectedLevel) == 30) store.setInt(keys::SelectedLevel, 0);
    // Read after the wrap above, so a classic career stored at 30 is set up as level 0.
    spawn.level = store.getInt(keys::SelectedLevel);
    const Levels* record = spawn.level_manager ? spawn.level_manager->level(spawn.level) : nullptr;
    if (!record) {
        Log::warning("PlayersSpawnManager: no level record for \"SelectedLevel\" = " + std::to_string(spawn.level) +
                     "; the race is not set up");
        return;
    }
    spawn.laps = record->laps;
    // Scheduled before the track is checked, so this call stays pending even when activateTrack
    // fails and the set-up stops.
    spawn.callLater("level_AISetting", 0.5);
    if (!activateTrack(spawn, *record)) return;
    show(spawn.Nos_button, false);
    // The result is not needed here: without opponents the race goes on, placeOpponents does
    // nothing and the player is still created.
    createOpponents(spawn, *record, super);
    placeGrid(spawn, super);
    spawn.callLater("RespawnEnimies", 3.0);
    for (auto& o : spawn.ObjectsToDisalbeOnClassicMode) show(o, false);
    spawn.engine().service<RunnerContext>().report("level", spawn.level);
    spawn.engine().service<RunnerContext>().report("track", spawn.track);
}

// Stores and saves the track number before looking for the track, so the settings hold it even
// when the scene lacks that track. On success the root is active and spawn.waypoints is filled,
// which the opponents, the player's direction check and the autopilot all take from there.
bool RankedRaceSetUp::activateTrack(PlayersSpawnManager& spawn, const Levels& record) {
    spawn.track = record.trackNumber;
    spawn.engine().store().setInt(keys::selectedTrack, spawn.track);
    spawn.engine().store().save();
    if (!spawn.track_manager || !spawn.track_manager->trackRoot(spawn.track)) {
        Log::warning("PlayersSpawnManager: track " + std::to_string(spawn.track) + " does not exist in this scene");
        return false;
    }
    spawn.track_manager->track = spawn.track;
    spawn.track_manager->trackRoot(spawn.track)->setActive(true);
    spawn.waypoints = spawn.track_manager->waypointContainer(spawn.track);
    return true;
}

// Creates one group object whose children are the opponents. On each failure it returns false
// without touching spawn.opponents, so callers must cope with a race that has none.
bool RankedRaceSetUp::createOpponents(PlayersSpawnManager& spawn, const Levels& record, bool super) {
    if (spawn.kind.empty()) return false;
    const bool bike = spawn.kind == vehicle_kind::Bike;
    const bool knockout = sceneMode(spawn.engine()).knockout;
    const std::vector<TemplateRef>& list =
        super ? (bike ? spawn.SuperMode_OpponentTemplates : spawn.superMode_OpponentTemplatesATV)
              : (bike ? spawn.opponent_templates : spawn.opponent_templates_ATV);
    // The track number itself is the index into the obstacles; a track beyond the list simply has
    // none to show.
    if (knockout && spawn.track >= 0 && spawn.track < static_cast<int>(spawn.obstacles.size()))
        show(spawn.obstacles[spawn.track], true);
    std::optional<size_t> index;
    if (super) {
        // The bound is exclusive and depends on the level as well as on the list: a bound of 2
        // draws group 0 or 1. Zero has to be caught first, since there is nothing to draw.
        const int bound = superGroupDrawBound(spawn.level, static_cast<int>(list.size()));
        if (bound == 0) {
            Log::warning("PlayersSpawnManager: no super opponent-group templates; the race has no opponents");
            return false;
        }
        index = static_cast<size_t>(spawn.engine().random().range(0, bound));
    } else {
        // A knockout ignores the record's group and takes entry 2, so its list needs at least
        // three templates. An index that is refused leaves the race without opponents.
        index = checkedIndex(knockout ? 2 : record.opponent, list.size(), "opponent group");
    }
    if (!index) return false;
    SceneObject* group = spawn.engine().instantiate(list[*index]);
    if (!group) {
        Log::warning("PlayersSpawnManager: opponent group '" + list[*index].name + "' could not be created");
        return false;
    }
    spawn.opponents = group;
    return true;
}

// Shares out the track's slots. With three opponents, classic puts the player on slot 0 and the
// opponents on 1, 2 and 3; super puts the opponents on 0, 1 and 2 and the player on 3. The two
// methods below work out their slots separately, so a change to one must be matched in the other.
void RankedRaceSetUp::placeGrid(PlayersSpawnManager& spawn, bool super) {
    placeOpponents(spawn, super);
    createPlayer(spawn, super);
}

void RankedRaceSetUp::placeOpponents(PlayersSpawnManager& spawn, bool super) {
    if (!spawn.opponents) return;
    SceneObject* slots = spawn.track_manager ? spawn.track_manager->spawnPointObject(spawn.track) : nullptr;
    for (size_t k = 0; k < spawn.opponents->childCount(); ++k) {
        SceneObject& opponent = spawn.opponents->child(k);
        if (auto* driver = opponent.getComponent<OpponentController>()) driver->waypoint_container = spawn.waypoints;
        // These drivers are found by casting each component, so several on one opponent would all
        // receive the course.
        for (Component* c : opponent.allComponents())
            if (auto* driver = dynamic_cast<CentreLineDriver*>(c)) driver->waypoint_container = spawn.waypoints;
        const size_t slot = super ? k : k + 1;
        if (slots && slot < slots->childCount()) {
            const Transform& s = slots->child(slot).transform();
            opponent.transform().setPositionAndRotation(s.position(), s.rotation());
        } else {
            // An opponent without a slot stays in the race at the pose its group template gave it.
            Log::warning("PlayersSpawnManager: track " + std::to_string(spawn.track) + " has no spawn slot " +
                         std::to_string(slot));
        }
        // The laps come from the level record; setUp stores them before the grid is placed.
        if (auto* detector = opponent.getComponent<TriggerDetector>()) detector->total_laps = spawn.laps;
        spawn.muteSources(opponent);
    }
}

// Creates the player and then switches on what depends on it. If no vehicle is created, the race
// manager and the HUD are not enabled here and the finish is not scheduled.
void RankedRaceSetUp::createPlayer(PlayersSpawnManager& spawn, bool super) {
    const std::vector<TemplateRef>* list = spawn.playerList(super);
    if (!list) return;
    SettingsStore& store = spawn.engine().store();
    // The two careers store their chosen vehicle under separate keys; the same index later selects
    // the upgrade levels.
    const int vehicleIndex = store.getInt(super ? keys::Super_currentPlayer : keys::currentPlayer);
    SceneObject* slots = spawn.track_manager ? spawn.track_manager->spawnPointObject(spawn.track) : nullptr;
    // Super places the player just behind the last opponent, so this count needs the group to
    // exist already. Without a group the player takes slot 0.
    const size_t slot = super && spawn.opponents ? spawn.opponents->childCount() : 0;
    Vec3 position(0);
    // The identity rotation, w first. If the slot is missing, the player is still created, at the
    // origin and unturned.
    Quat rotation(1, 0, 0, 0);
    if (slots && slot < slots->childCount()) {
        position = slots->child(slot).transform().position();
        rotation = slots->child(slot).transform().rotation();
    } else {
        Log::warning("PlayersSpawnManager: track " + std::to_string(spawn.track) + " has no spawn slot " +
                     std::to_string(slot));
    }
    SceneObject* created = spawn.createPlayerAt(
        *list, vehicleIndex, super ? "\"Super_currentPlayer\"" : "\"currentPlayer\"", position, rotation);
    if (!created) return;
    RaceVehicle* vehicle = findRaceVehicle(*created);
    if (spawn.kind == vehicle_kind::Bike && vehicle)
        if (auto* tables = created->getComponent<VehicleUpgradeTables>()) {
            spawn.enginearr = tables->enginePower;
            spawn.forwardspeedarr = tables->forwardSpeedLimit;
            spawn.brakearr = tables->brakePower;
            // Must run before the report below, which reads engine power and top speed back from
            // the vehicle and so shows the upgraded values.
            applyMotorcycleUpgrades(*vehicle, *tables, store, vehicleIndex);
            RunnerContext& report = spawn.engine().service<RunnerContext>();
            report.report("engineLevel", store.getInt(keys::Engine(vehicleIndex)));
            report.report("tyreLevel", store.getInt(keys::Tyre(vehicleIndex)));
            report.report("brakeLevel", store.getInt(keys::Brake(vehicleIndex)));
            report.report("enginePower", vehicle->enginePower());
            report.report("topSpeed", vehicle->forwardSpeedLimit());
        }
    spawn.followOnRacingMinimap(*created);
    // The camera of the kind follows the player in both careers: a quad bike left without its
    // camera would be raced from wherever that camera stood.
    spawn.pointCamerasAt(*created, true);
    if (auto* direction = created->getComponent<DirectionController>()) {
        direction->setWaypointContainer(spawn.waypoints.get());
        if (spawn.ui_manager) direction->wrong_direction = spawn.ui_manager->wrong_direction;
    }
    spawn.muteSources(*created);
    if (spawn.engine().service<RunnerContext>().autopilot) addAutopilot(spawn.engine(), *created, spawn.waypoints);
    if (RaceManager* race = spawn.getComponent<RaceManager>()) race->setEnabled(true);
    if (UIController* hud = raceHudController(spawn.engine())) hud->setEnabled(true);
    spawn.callLater("activeFinishPoint", 25.0);
}

// Works in two passes: first every opponent gets strengths drawn against the player's vehicle,
// then three single settings are overwritten with weakened values. The player's upgrades must
// already be applied, because they are part of what is measured.
void RankedRaceSetUp::drawOpponentStrengths(PlayersSpawnManager& spawn) {
    if (!spawn.opponents || spawn.kind.empty()) return;
    const bool quadRace = spawn.kind == vehicle_kind::Atv;
    // A quad race without a player vehicle goes on with these zeros; a motorcycle race returns
    // instead.
    PlayerStrength p{0, 0, 0};
    if (const RaceVehicle* mine = spawn.player ? findRaceVehicle(*spawn.player) : nullptr)
        p = {mine->enginePower(), mine->shiftPower(), mine->forwardSpeedLimit()};
    else if (!quadRace)
        return;  // a motorcycle race measures the opponents against a player who is not there
    std::vector<RaceVehicle*> rivals;
    // Children without a RaceVehicle are left out, so the draws below pick only among opponents
    // that have settings to change.
    for (size_t k = 0; k < spawn.opponents->childCount(); ++k)
        if (RaceVehicle* v = findRaceVehicle(spawn.opponents->child(k))) rivals.push_back(v);
    if (rivals.empty()) return;
    Random& random = spawn.engine().random();
    for (RaceVehicle* v : rivals) {
        const OpponentStrength s = drawOpponentStrength(random, quadRace, p);
        v->setEnginePower(s.enginePower);
        v->setShiftPower(s.shiftPower);
        v->setForwardSpeedLimit(s.forwardSpeedLimit);
    }
    // One rival is picked anew for each setting: 0 is engine power, 1 shift power, 2 the speed
    // limit. The picks are independent, so one rival may be weakened two or three times, and a
    // lone rival takes all three.
    for (int setting = 0; setting < 3; ++setting) {
        RaceVehicle* v = rivals[static_cast<size_t>(random.range(0, static_cast<int>(rivals.size())))];
        const float value = drawWeakenedSetting(random, quadRace, p, setting);
        if (setting == 0)
            v->setEnginePower(value);
        else if (setting == 1)
            v->setShiftPower(value);
        else
            v->setForwardSpeedLimit(value);
    }
    // The opponents are drawn against the player's vehicle: the report shows what they got.
    nlohmann::json engines = nlohmann::json::array();
    // Read back after the weakening pass, so the list holds the final engine powers in the group's
    // child order.
    for (const RaceVehicle* v : rivals) engines.push_back(v->enginePower());
    spawn.engine().service<RunnerContext>().report("opponentEnginePowers", std::move(engines));
}

// Sets a fixed count of 3 rather than counting the group's children. armFinish uses it to decide
// how many result rows to show, so a group of another size needs a change here.
void RankedRaceSetUp::countOpponentsIn(PlayersSpawnManager& spawn) {
    spawn.spawnedOpponentCount = 3;
    if (spawn.track_manager) spawn.waypoints = spawn.track_manager->waypointContainer(spawn.track);
}

// Turns and tags the finish object, then shows the rows of both result lists. A track without a
// finish object leaves those rows untouched as well.
void RankedRaceSetUp::armFinish(PlayersSpawnManager& spawn) {
    SceneObject* finish = spawn.track_manager ? spawn.track_manager->finishPoint(spawn.track) : nullptr;
    if (!finish) {
        Log::warning("PlayersSpawnManager: track " + std::to_string(spawn.track) + " has no finish object to arm");
        return;
    }
    finish->transform().setEulerAngles(Vec3(0, finishHeading(spawn.track), 0));
    finish->setTag("Finish");
    if (!spawn.ui_manager) return;
    for (SceneObject* list : {spawn.ui_manager->complete_positions.get(), spawn.ui_manager->fail_positions.get()}) {
        if (!list) continue;
        // The bound is inclusive, which adds a row for the player: a count of 3 shows rows 0 to 3,
        // four in all. A list with fewer children shows just those it has.
        for (int row = 0; row <= spawn.spawnedOpponentCount && row < static_cast<int>(list->childCount()); ++row)
            list->child(row).setActive(true);
    }
}

// Relies on spawn.track, which activateTrack sets; a number without a track root is ignored.
void RankedRaceSetUp::turnOffTrack(PlayersSpawnManager& spawn) {
    if (SceneObject* root = spawn.track_manager ? spawn.track_manager->trackRoot(spawn.track) : nullptr)
        root->setActive(false);
}

}  // namespace ks
