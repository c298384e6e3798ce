/*
 * Passes a racer's contacts on to the race and copies its counters for display. Volumes arrive
 * from the sensor or the physics hook and reach touchResetPoint, which hands the spawn manager its
 * latest reset point. Solid hits on obstacles reach hitObstacle, which uses check to react once.
 * getCounter stands apart from both and reads whichever driving component the racer has.
 */
#include "game/race/triggers/check_point_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/foundation/settings_keys.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/ai/racer_handling.h"
#include "game/race/direction_controller.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/trigger_detector.h"

namespace ks {

KS_REGISTER_COMPONENT(CheckPointController) {
    type.field("current_check_point", &CheckPointController::current_check_point)
        .field("total_check_point", &CheckPointController::total_check_point)
        .field("check", &CheckPointController::check)
        .op("getCounter", &CheckPointController::getCounter);
}

int CheckPointController::getCounter() {
    if (auto* player = getComponent<DirectionController>()) {
        total_check_point = player->position_counter;
        current_check_point = player->currWaypointIndex;
    } else if (auto* opponent = getComponent<TriggerDetector>()) {
        total_check_point = opponent->position_counter;
        // An opponent supplies its running number of counted passes, which keeps growing from lap
        // to lap.
        current_check_point = opponent->checkPointCounter;
    }
    return total_check_point;
}

void CheckPointController::volumeEntered(SceneObject& volume) { touchResetPoint(volume); }

void CheckPointController::onTriggerEnter(Collider& other) {
    // A racer with a sensor already hears of every volume.
    if (!getComponent<RaceTriggerSensor>()) touchResetPoint(other.object());
}

void CheckPointController::onCollisionEnter(const Collision& collision) {
    if (collision.object && collision.object->compareTag("obstacles")) hitObstacle();
}

// The player tag is read from the root, so the component also works on a child object of the
// vehicle.
void CheckPointController::touchResetPoint(SceneObject& volume) {
    // Opponents carry the component too; only the player's vehicle owns the reset point.
    if (!volume.compareTag("ResetPoint") || !object().root().compareTag("Player")) return;
    PlayersSpawnManager* spawner = PlayersSpawnManager::instance.get();
    if (!spawner) return;
    // The latest volume wins, even when the player drives back to an earlier reset point.
    spawner->lastPoint = &volume;
}

void CheckPointController::hitObstacle() {
    if (check || !getComponent<DirectionController>()) return;
    const std::string kind = engine().store().getString(keys::vehicleSelection);
    // Returning before check is set leaves the crash available to a later hit, once a vehicle kind
    // is stored.
    if (kind.empty()) return;
    if (kind == vehicle_kind::Bike) {
        // The rider animation throws the rider off and puts the bike back; without one the
        // crash flag alone stops the motorcycle.
        if (auto* rider = getComponent<BikeAnimation>(); rider && rider->isActiveAndEnabled())
            rider->Crash();
        else if (!crashRacer(object()))
            Log::warning("CheckPointController: " + object().name() + " has no motorcycle to crash");
    }
    // Set for every stored kind, also when it is not a bike and nothing was crashed above, so
    // later hits return at the first test.
    check = true;
}

}  // namespace ks
