/*
 * Turns the track volumes a racer enters into lap and ranking counts. A volume arrives through
 * volumeEntered, either from a RaceTriggerSensor or from a physics trigger, and its tag picks the
 * checkpoint or the finish path. A checkpoint first settles whether the racer faces the wrong way,
 * and that state decides the sign of the count. A finish crossing raises finish_check, which
 * LapManager polls and clears, so the two classes share that flag.
 */
#include "game/race/direction_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/race/lap_rules.h"
#include "game/race/position_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_trigger_sensor.h"
#include "game/race/race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(DirectionController) {
    type.field("waypoint_container", &DirectionController::waypoint_container)
        .field("wrong_direction", &DirectionController::wrong_direction)
        .field("positionManager", &DirectionController::positionManager);
}

// Rebuilds the list from nothing, so a null container leaves no waypoints. Child order matters:
// passCheckpoint stores a volume's sibling index and wrongWayTest uses it as an index into this
// list.
void DirectionController::setWaypointContainer(SceneObject* container) {
    waypoint_container = container;
    waypoints.clear();
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) waypoints.emplace_back(&container->child(i));
}

void DirectionController::onStart() {
    if (waypoints.empty() && waypoint_container) setWaypointContainer(waypoint_container.get());
    quadBike = engine().store().getString(keys::vehicleSelection) == vehicle_kind::Atv;
    if (!positionManager) positionManager = engine().findComponent<PositionManager>();
}

void DirectionController::volumeEntered(SceneObject& volume) {
    if (volume.compareTag("checkpoints")) passCheckpoint(volume);
    else if (volume.compareTag("Finish")) crossFinish();
    else return;
    if (UIController* hud = raceHudController(engine())) hud->CheckPointsUpdate(0, position_counter);
}

void DirectionController::passCheckpoint(SceneObject& volume) {
    currWaypointIndex = static_cast<int>(volume.siblingIndex());
    // Runs before the count because it may flip wrong_direction_check, which sets the sign below.
    wrongWayTest();
    if (!quadBike) {
        const RaceVehicle* bike = findRaceVehicle(object());
        if (bike && bike->crashed()) return;
        // A bike facing the right way but rolling backwards over a checkpoint undoes one pass; a
        // quad bike is judged by its facing alone.
        if (!wrong_direction_check && bike && bike->forwardSpeed() < 0) {
            count(-1);
            return;
        }
    }
    count(wrong_direction_check ? -1 : 1);
}

void DirectionController::count(int delta) {
    lap_counter += delta;
    position_counter += delta;
    checkPointCounter += delta;
    if (positionManager) positionManager->DoPositionUpdate();
}

void DirectionController::crossFinish() {
    // Rocking over the line is not a lap: most of the lap's checkpoints must lie behind the player.
    const int needed = waypoints.empty() ? 1 : checkpointsForLap(static_cast<int>(waypoints.size()));
    if (lap_counter < needed) {
        Log::info("DirectionController: finish crossing ignored, " + std::to_string(lap_counter) + " of " +
                  std::to_string(needed) + " checkpoints passed this lap");
        return;
    }
    finish_check = true;
    lap += 1;
    // The crossing counts as one more HUD point, while checkPointCounter, which the ranking
    // compares, is left alone.
    position_counter += 1;
    // Reset here rather than at the next lap poll, so checkpoints passed in between still count.
    lap_counter = 0;
}

void DirectionController::wrongWayTest() {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return;
    if (currWaypointIndex >= count) currWaypointIndex = 0;
    if (currWaypointIndex < 0) currWaypointIndex = count - 1;
    SceneObject* checkpoint = waypoints[currWaypointIndex].get();
    if (!checkpoint) return;
    Vec3 along = checkpoint->transform().forward();
    along = glm::length(along) < 0.00001f ? Vec3(0) : glm::normalize(along);
    const float d = glm::dot(transform().forward(), along);
    // Between the two thresholds the sign keeps its state, so a sideways slide doesn't make it
    // flicker: it appears beyond about 143 degrees from the checkpoint's forward direction and
    // goes once the angle is under 90.
    if (d < -0.8f && !wrong_direction_check) {
        wrong_direction_check = true;
        if (wrong_direction) wrong_direction->setActive(true);
    } else if (d > 0 && wrong_direction_check) {
        wrong_direction_check = false;
        if (wrong_direction) wrong_direction->setActive(false);
    }
}

void DirectionController::onTriggerEnter(Collider& other) {
    // A racer with a sensor already hears of every volume; counting twice would double its laps.
    if (!getComponent<RaceTriggerSensor>()) volumeEntered(other.object());
}

}  // namespace ks
