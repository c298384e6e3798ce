#include "game/race/trigger_detector.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "game/hud/ui_controller.h"
#include "game/race/race_state.h"
#include "game/race/lap_rules.h"
#include "game/race/race_hud.h"
#include "game/race/race_trigger_sensor.h"
#include "game/race/race_vehicle.h"
#include "game/race/waypoint_follower.h"

namespace ks {

KS_REGISTER_COMPONENT(TriggerDetector) {
    type.field("total_laps", &TriggerDetector::total_laps)
        .field("bike_index", &TriggerDetector::bike_index)
        .op("freezeBody", &TriggerDetector::freezeBody);
}

int& TriggerDetector::lap_counter_check(Engine& engine) { return engine.service<RaceState>().lap_counter_check; }

void TriggerDetector::onStart() {
    lap_counter_check(engine()) = 0;
    lap = 0;
    position_counter = 0;
    checkPointCounter = 0;
    lap_checkpoints = 0;
}

void TriggerDetector::volumeEntered(SceneObject& volume) {
    if (volume.compareTag("checkpoints")) {
        check = true;
        const RaceVehicle* bike = findRaceVehicle(object());
        if (bike && bike->crashed()) return;
        const SceneObject* container = volume.parent();
        checkpointCount = container ? static_cast<int>(container->childCount()) : 0;
        int next = static_cast<int>(volume.siblingIndex()) + 1;
        // The course is a loop: after its last checkpoint the driver heads for the first again.
        if (next >= checkpointCount) next = 0;
        for (Component* c : object().allComponents())
            if (auto* follower = dynamic_cast<WaypointFollower*>(c)) follower->setWaypointIndices(next, next);
        position_counter += 1;
        checkPointCounter += 1;
        lap_checkpoints += 1;
        if (UIController* hud = raceHudController(engine())) hud->CheckPointsUpdate(bike_index, position_counter);
    } else if (volume.compareTag("Finish")) {
        // Before its first checkpoint the opponent cannot have driven a lap.
        const int needed = checkpointCount > 0 ? checkpointsForLap(checkpointCount) : 1;
        if (lap_checkpoints < needed) return;
        lap_checkpoints = 0;
        lap += 1;
        position_counter += 1;
        if (lap == total_laps) retire();
    }
}

void TriggerDetector::volumeExited(SceneObject& volume) {
    if (volume.compareTag("checkpoints")) check = false;
}

void TriggerDetector::retire() {
    hasRetired = true;
    lap_counter_check(engine()) += 1;
    if (Component* vehicle = raceVehicleComponent(object())) vehicle->setEnabled(false);
    for (Component* c : object().allComponents())
        if (dynamic_cast<WaypointFollower*>(c)) c->setEnabled(false);
    callLater("freezeBody", engine().random().range(0, 5));
    setEnabled(false);
}

void TriggerDetector::freezeBody() {
    if (RaceVehicle* vehicle = findRaceVehicle(object())) vehicle->freeze();
}

void TriggerDetector::onTriggerEnter(Collider& other) {
    // A racer with a sensor already hears of every volume; counting twice would double its laps.
    if (!getComponent<RaceTriggerSensor>()) volumeEntered(other.object());
}

void TriggerDetector::onTriggerExit(Collider& other) {
    if (!getComponent<RaceTriggerSensor>()) volumeExited(other.object());
}

}  // namespace ks
