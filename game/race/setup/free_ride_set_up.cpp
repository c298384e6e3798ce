// The set-up of free ride. The player starts at a random free-ride start point (a pending
// mission's start point takes the first place), with free-ride strength, the free-ride minimap
// and none of the race's checkpoint, wrong-way or nitro parts.
#include "game/race/setup/free_ride_set_up.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_manager.h"
#include "game/race/ai/autopilot.h"
#include "game/race/ai/opponent_controller.h"
#include "game/modes/freeride/free_mode_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_vehicle.h"
#include "game/race/setup/free_ride_spawn_points.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"
#include "game/vehicles/bike_camera.h"
#include "game/vehicles/minimap/mini_map_widget.h"

namespace ks {

namespace {

// What free ride adds to the quad bike's top speed (km/h) and engine torque.
constexpr float kFreeRideQuadBoost = 72;
// The motorcycle's engine power in free ride.
constexpr float kFreeRideBikePower = 270;

}  // namespace

// The early returns come after the HUD changes: without a vehicle kind, a start point or a created
// vehicle, the race HUD is already hidden and the scene simply has no new player.
void FreeRideSetUp::setUp(PlayersSpawnManager& spawn) {
    SettingsStore& store = spawn.engine().store();
    if (!spawn.track_manager) spawn.track_manager = spawn.getComponent<TrackManager>();
    if (!spawn.freeMode) spawn.freeMode = spawn.engine().findComponent<FreeModeManager>(true);
    // A fallback: the plain holder of start points is looked up only when the scene has no
    // FreeModeManager.
    if (!spawn.freeMode) spawn.freeMode = spawn.engine().findComponent<FreeRideSpawnPoints>(true);
    // Both possible holders are reached through this cast. When it gives null, the count below is
    // 0 and no player is created.
    auto* startList = dynamic_cast<FreeRideStartPoints*>(spawn.freeMode.get());
    if (!startList) Log::warning("PlayersSpawnManager: free ride has no free-ride manager with start points");

    spawn.freeRideMission = store.getInt(keys::Missions);
    // Missions 1 to 5 change the list; a stored 0 or any other number leaves it as it is. The
    // change is made in the holder's own list and must come before the count is taken: an empty
    // list then counts 1 instead of 0.
    if (spawn.freeRideMission >= 1 && spawn.freeRideMission <= 5 && startList && spawn.track_manager) {
        if (SceneObject* missionStart = spawn.track_manager->missionPosition(spawn.freeRideMission)) {
            auto& points = startList->startPoints();
            if (points.empty())
                points.emplace_back(missionStart);
            else
                points[0] = missionStart;
        } else {
            Log::warning("PlayersSpawnManager: mission " + std::to_string(spawn.freeRideMission) + " has no start point");
        }
    }
    spawn.playMusicCue(GameMode::FreeRide);

    spawn.freeRideVehicleIndex = store.getInt(keys::currentPlayer);
    const int count = startList ? static_cast<int>(startList->startPoints().size()) : 0;
    // The upper bound is exclusive, so 3 points give an index of 0, 1 or 2. With no points the
    // value is never used as an index, because the check on count returns first.
    spawn.freeRideStartIndex = spawn.engine().random().range(0, count);
    // A second, independent draw, which may differ from the start index.
    spawn.freeModeRandomSpawnPointVal = spawn.engine().random().range(0, count);

    show(spawn.Nos_button, false);
    show(spawn.MultiPlayerEnvironment, false);
    if (!spawn.ui_manager) spawn.ui_manager = raceHudReferences(spawn.engine());
    if (spawn.ui_manager) {
        // A ride has no laps and no place.
        show(spawn.ui_manager->lapUI, false);
        show(spawn.ui_manager->position_text, false);
    }
    for (auto& o : spawn.ObjectsToDisalbeOnClassicMode) show(o, false);
    for (auto& o : spawn.ObjectsToDisalbeOnStuntMode) show(o, false);
    spawn.setButtons(false);
    if (spawn.kind.empty()) return;

    // Every kind other than Bike takes the quad bike's templates and controls from here on.
    const bool bike = spawn.kind == vehicle_kind::Bike;
    spawn.showDriveControls(bike);
    if (count == 0) {
        Log::warning("PlayersSpawnManager: free ride has no start points; no player is created");
        return;
    }
    const auto start =
        poseOf(startList->startPoints()[static_cast<size_t>(spawn.freeRideStartIndex)].get(), "free-ride start point");
    // An entry that yields no pose ends the set-up; no other start point is tried.
    if (!start) return;
    SceneObject* created = spawn.createPlayerAt(bike ? spawn.player_templates : spawn.player_AtvQuad, spawn.freeRideVehicleIndex,
                                                "\"currentPlayer\"", start->position, start->rotation);
    if (!created) return;

    if (spawn.miniMapRef) spawn.miniMapRef->setTarget(created);
    spawn.isMiniMapOn = true;
    show(spawn.miniMapNew, true);

    if (bike) {
        // The motorcycle's power is replaced outright, whatever its template holds, while the quad
        // bike below gets an addition to its own values.
        if (RaceVehicle* vehicle = findRaceVehicle(*created)) vehicle->setEnginePower(kFreeRideBikePower);
        if (BikeCamera* camera =
                spawn.bike_camera ? spawn.bike_camera->getComponentInChildren<BikeCamera>(true) : nullptr)
            if (!camera->freeMode) camera->freeMode = spawn.freeMode;
    } else if (auto* car = created->getComponent<CarController>()) {
        // Added to what the created vehicle already has: a top speed of 100 becomes 172. Running
        // this twice on one vehicle would add it twice.
        car->maxSpeed += kFreeRideQuadBoost;
        car->engineTorque += kFreeRideQuadBoost;
    }
    spawn.pointCamerasAt(*created, false);
    setRaceParts(*created, false);
    // Comes after the player exists and after freeMode is resolved, since the waypoints are found
    // through it.
    autopilotOnFreeRideMap(spawn, *created);
    spawn.muteSources(*created);
}

void autopilotOnFreeRideMap(PlayersSpawnManager& spawn, SceneObject& vehicle, bool joinNearest) {
    // The autopilot rides the map's road (its waypoints are the free-ride circuit's).
    if (!spawn.engine().service<RunnerContext>().autopilot) return;
    // Stricter than the cast in setUp: a FreeRideSpawnPoints holder gives null here, so a ride
    // that runs on it gets the warning and no autopilot, even if its map is set.
    auto* manager = dynamic_cast<FreeModeManager*>(spawn.freeMode.get());
    SceneObject* map = manager ? manager->FreeModeEnvironment.get() : nullptr;
    SceneObject* waypoints = map ? map->findChild("Waypoints") : nullptr;
    if (!waypoints) {
        Log::warning("PlayersSpawnManager: the free-ride map has no waypoints for the autopilot");
        return;
    }
    addAutopilot(spawn.engine(), vehicle, Ref<SceneObject>(waypoints));
    // Looked up after addAutopilot, so that a driver added by that call is found too.
    if (auto* driver = vehicle.getComponent<OpponentController>()) driver->joinNearest = joinNearest;
}

}  // namespace ks
