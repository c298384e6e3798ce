/*
 * Creates the player's motorcycle at the current track's spawn point and connects it to the camera
 * and the course. The points manager, the spawn point and the motorcycle must be obtained in that
 * order, and the start ends at the first one missing. The camera and the direction controller are
 * optional, and the grade is applied last, to the vehicle components found on the new motorcycle.
 */
#include "game/race/navigation/player_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/direction_controller.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/navigation/points_manager.h"
#include "game/race/race_vehicle.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(PlayerManager) {
    type.field("player", &PlayerManager::player)
        .field("current_player", &PlayerManager::current_player)
        .field("pointsManager", &PlayerManager::pointsManager);
}

// On false `grade` is left untouched, so callers must test the result. Grade 3 reads row 2:
// wheelie 20, steering angle 35, speed limit 200.
bool PlayerManager::gradeFor(int currentPlayer, PlayerGrade& grade) {
    static constexpr PlayerGrade kGrades[] = {{10, 25, 100}, {15, 30, 150}, {20, 35, 200}, {25, 40, 250}};
    if (currentPlayer < 1 || currentPlayer > 4) return false;
    grade = kGrades[currentPlayer - 1];
    return true;
}

void PlayerManager::onStart() {
    if (!pointsManager) pointsManager = engine().findComponent<PointsManager>();
    if (!pointsManager) {
        Log::warning("PlayerManager: no PointsManager in the scene");
        return;
    }
    SceneObject* spawnPoint = pointsManager->trackPlayerSpawnPoint();
    // No log line is needed here, as the points manager has already warned about the missing
    // entry.
    if (!spawnPoint) return;
    SceneObject* bike =
        engine().instantiate(player, spawnPoint->transform().position(), spawnPoint->transform().rotation());
    if (!bike) {
        Log::warning("PlayerManager: player template \"" + player.name + "\" could not be created");
        return;
    }
    spawned = bike;
    if (BikeCamera* camera = BikeCamera::instance.get()) camera->setTarget(bike);
    if (auto* direction = bike->getComponent<DirectionController>())
        direction->setWaypointContainer(pointsManager->trackWaypoints());
    applyGrade(*bike);
}

void PlayerManager::applyGrade(SceneObject& bike) const {
    PlayerGrade grade;
    // The default `current_player` of 0 has no grade, so such a motorcycle keeps its template's
    // handling.
    if (!gradeFor(current_player, grade)) return;
    if (RaceVehicle* vehicle = findRaceVehicle(bike)) vehicle->setForwardSpeedLimit(grade.forwardSpeedLimit);
    // The two components are alternatives, with the physics one taking precedence; the kinematic
    // one receives only the steering angle from here.
    if (auto* physics = bike.getComponent<MotorcycleController>()) {
        physics->maxWheelie = grade.maxWheelie;
        physics->maxSteerAngle = grade.maxSteerAngle;
    } else if (auto* standIn = bike.getComponent<KinematicVehicle>()) {
        standIn->maxSteerAngle = grade.maxSteerAngle;
    }
}

}  // namespace ks
