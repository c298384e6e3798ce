// PlayersSpawnManager: free ride. The player starts at a random free-ride start point (a pending
// mission's start point takes the first place), with free-ride strength, the free-ride minimap
// and none of the race's checkpoint, wrong-way or nitro parts.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_manager.h"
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

void PlayersSpawnManager::freeRideSetUp() {
    SettingsStore& store = engine().store();
    if (!track_manager) track_manager = getComponent<TrackManager>();
    if (!freeMode) freeMode = engine().findComponent<FreeRideSpawnPoints>(true);
    auto* startList = dynamic_cast<FreeRideStartPoints*>(freeMode.get());
    if (!startList) Log::warning("PlayersSpawnManager: free ride has no free-ride manager with start points");

    num = store.getInt(keys::Missions);
    if (num >= 1 && num <= 5 && startList && track_manager) {
        if (SceneObject* missionStart = track_manager->missionPosition(num)) {
            auto& points = startList->startPoints();
            if (points.empty()) points.emplace_back(missionStart);
            else points[0] = missionStart;
        } else {
            Log::warning("PlayersSpawnManager: mission " + std::to_string(num) + " has no start point");
        }
    }
    playMusicCue(GameMode::FreeRide);

    prefval = store.getInt(keys::currentPlayer);
    const int count = startList ? static_cast<int>(startList->startPoints().size()) : 0;
    randPoint = engine().random().range(0, count);
    freeModeRandomSpawnPointVal = engine().random().range(0, count);

    show(Nos_button, false);
    show(MultiPlayerEnvironment, false);
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (ui_manager) {
        // A ride has no laps and no place.
        show(ui_manager->lapUI, false);
        show(ui_manager->position_text, false);
    }
    for (auto& o : ObjectsToDisalbeOnClassicMode) show(o, false);
    for (auto& o : ObjectsToDisalbeOnStuntMode) show(o, false);
    setButtons(false);
    if (kind.empty()) return;

    const bool bike = kind == vehicle_kind::Bike;
    showDriveControls(bike);
    if (count == 0) {
        Log::warning("PlayersSpawnManager: free ride has no start points; no player is created");
        return;
    }
    const auto start = poseOf(startList->startPoints()[static_cast<size_t>(randPoint)].get(), "free-ride start point");
    if (!start) return;
    SceneObject* created = createPlayerAt(bike ? player_templates : player_AtvQuad, prefval, "\"currentPlayer\"",
                                          start->position, start->rotation);
    if (!created) return;

    if (miniMapRef) miniMapRef->setTarget(created);
    isMiniMapOn = true;
    show(miniMapNew, true);

    if (bike) {
        if (RaceVehicle* vehicle = findRaceVehicle(*created)) vehicle->setEnginePower(kFreeRideBikePower);
        if (BikeCamera* camera = bike_camera ? bike_camera->getComponentInChildren<BikeCamera>(true) : nullptr)
            if (!camera->freeMode) camera->freeMode = freeMode;
    } else if (auto* car = created->getComponent<CarController>()) {
        car->maxSpeed += kFreeRideQuadBoost;
        car->engineTorque += kFreeRideQuadBoost;
    }
    pointCamerasAt(*created, false);
    setRaceParts(*created, false);
    muteSources(*created);
}

}  // namespace ks
