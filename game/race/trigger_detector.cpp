/*
 * Contacts with track volumes end in volumeEntered and volumeExited, whether they come from the
 * racer's sensor or from the physics trigger hooks, and they update counters that onFrame acts on.
 * Checkpoint entries steer the waypoint followers and fill lap_checkpoints, which the finish line
 * checks before it counts a lap. The lap that equals total_laps calls retire, which stops the
 * driving at once and leaves freezeBody to a delayed call. Solid hits take their own path through
 * hitBy.
 */
#include "game/race/trigger_detector.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/hud/ui_controller.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/ai/finish_order_reset.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/combat/stick_hit.h"
#include "game/race/lap_rules.h"
#include "game/race/race_hud.h"
#include "game/race/race_state.h"
#include "game/race/race_trigger_sensor.h"
#include "game/race/race_vehicle.h"
#include "game/race/waypoint_follower.h"

namespace ks {

KS_REGISTER_COMPONENT(TriggerDetector) {
    type.field("total_laps", &TriggerDetector::total_laps)
        .field("bike_index", &TriggerDetector::bike_index)
        .op("freezeBody", &TriggerDetector::freezeBody);
}

// Returns a reference into the shared RaceState, so the increment in retire is seen by everything
// that reads the race's counter.
int& TriggerDetector::lap_counter_check(Engine& engine) { return engine.service<RaceState>().lap_counter_check; }

void TriggerDetector::onCreate() {
    if (!opponent_controller) opponent_controller = getComponent<OpponentController>();
    if (!bike_animation) bike_animation = getComponent<BikeAnimation>();
}

void TriggerDetector::onStart() {
    // The finish order counter is the race's, not this opponent's: it returns to 0 when the race
    // scene unloads, never when an opponent joins.
    engine().service<FinishOrderReset>();
    lap = 0;
    position_counter = 0;
    checkPointCounter = 0;
    lap_checkpoints = 0;
}

// Searches again while the reference is empty, so a controller added after onCreate is still
// found. The result can be null, which is why callers test it.
OpponentController* TriggerDetector::driver() {
    if (!opponent_controller) opponent_controller = getComponent<OpponentController>();
    return opponent_controller.get();
}

void TriggerDetector::volumeEntered(SceneObject& volume) {
    if (volume.compareTag("checkpoints")) {
        // Set ahead of the crash test, so a crashed bike lying in the volume still runs the stuck
        // timer although its pass is not counted.
        check = true;
        const RaceVehicle* bike = findRaceVehicle(object());
        if (bike && bike->crashed()) return;
        const SceneObject* container = volume.parent();
        // The course order is the sibling order under one parent, so checkpoints must share a
        // parent and stand in driving order. With 8 of them, entering index 2 gives next 3 and
        // entering index 7 gives next 0.
        checkpointCount = container ? static_cast<int>(container->childCount()) : 0;
        const int passed = static_cast<int>(volume.siblingIndex());
        // The course is a loop: after its last checkpoint the driver heads for the first again.
        const int next = passed + 1 >= checkpointCount ? 0 : passed + 1;
        for (Component* c : object().allComponents())
            if (auto* follower = dynamic_cast<WaypointFollower*>(c)) follower->setWaypointIndices(passed, next);
        // Counts a re-entry too, which gives back the point resetTo took: 12 drops to 11 on the
        // reset and returns to 12 here.
        position_counter += 1;
        // Put back on a checkpoint it had already counted, the opponent gains no ranking place.
        if (passed != reenteredCheckpoint) {
            checkPointCounter += 1;
            lap_checkpoints += 1;
        }
        // The exemption covers one checkpoint entry only; -1 matches no sibling index.
        reenteredCheckpoint = -1;
        if (UIController* hud = raceHudController(engine())) hud->CheckPointsUpdate(bike_index, position_counter);
    } else if (volume.compareTag("Finish")) {
        // Before its first checkpoint the opponent cannot have driven a lap.
        const int needed = checkpointCount > 0 ? checkpointsForLap(checkpointCount) : 1;
        // A rejected crossing keeps the checkpoints gathered so far, while an accepted one zeroes
        // them so that the next lap has to gather its own.
        if (lap_checkpoints < needed) return;
        lap_checkpoints = 0;
        lap += 1;
        position_counter += 1;
        // Tested for equality, so a crossing counted after the last lap does not retire the
        // opponent again.
        if (lap == total_laps) retire();
    } else if (volume.compareTag("brake")) {
        // A count rather than a flag, because zones may overlap: entering A, then B, then leaving
        // A leaves 1, and the opponent goes on braking until it leaves B.
        ++brakeZonesInside;
    } else if (volume.compareTag("Nitro")) {
        // Only the step from 0 to 1 switches nitro on; entering a second overlapping zone just
        // raises the count.
        if (nitroZonesInside++ == 0)
            if (OpponentController* ai = driver()) ai->nitroZone(true);
    }
}

void TriggerDetector::volumeExited(SceneObject& volume) {
    if (volume.compareTag("checkpoints")) {
        check = false;
    } else if (volume.compareTag("brake")) {
        // Held at 0 so that an exit without a matching entry cannot make the count negative and
        // hide the next zone from the test in onFrame.
        brakeZonesInside = brakeZonesInside > 0 ? brakeZonesInside - 1 : 0;
        if (brakeZonesInside == 0)
            if (OpponentController* ai = driver()) ai->brakeZoneExit();
    } else if (volume.compareTag("Nitro")) {
        nitroZonesInside = nitroZonesInside > 0 ? nitroZonesInside - 1 : 0;
        if (nitroZonesInside == 0)
            if (OpponentController* ai = driver()) ai->nitroZone(false);
    }
}

void TriggerDetector::onFrame() {
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    OpponentController* ai = driver();
    if (brakeZonesInside > 0 && ai) ai->brakeZoneStay(frameTime);
    if (!check) return;
    stuck_timer += frameTime;
    // The time adds up over several volumes: 4 seconds in one checkpoint and 2 in the next reach
    // the limit. The timer restarts even when no reset took place, so the next try comes 6 seconds
    // later.
    if (static_cast<int>(stuck_timer) >= 6) {
        // The reset lowers the counter once itself; lingering costs one more.
        if (ai && ai->resetOpponent()) position_counter -= 1;
        stuck_timer = 0;
    }
}

void TriggerDetector::resetTo(int index) {
    position_counter -= 1;
    reenteredCheckpoint = index;
}

void TriggerDetector::hitBy(const std::string& tag) {
    if (tag == "stick") {
        if (BikeAnimation* rider = bike_animation.get()) stickHit(engine(), *rider);
    } else if (tag == "obstacles" && !obstacle_hit) {
        obstacle_hit = true;
        if (BikeAnimation* rider = bike_animation.get()) rider->Crash();
    }
}

void TriggerDetector::onCollisionEnter(const Collision& collision) {
    if (!collision.object) return;
    // A thrown stick or an obstacle may be a part of a bigger object that carries the tag.
    const std::string& own = collision.object->tag();
    hitBy(own != "Untagged" ? own : collision.object->root().tag());
}

void TriggerDetector::retire() {
    hasRetired = true;
    lap_counter_check(engine()) += 1;
    engine().service<FinishOrderReset>().raceRunsIn(engine().activeScene());
    if (Component* vehicle = raceVehicleComponent(object())) vehicle->setEnabled(false);
    for (Component* c : object().allComponents())
        if (dynamic_cast<WaypointFollower*>(c)) c->setEnabled(false);
    // Ends nitro here instead of waiting for the opponent to leave the zone.
    if (nitroZonesInside > 0)
        if (OpponentController* ai = driver()) ai->nitroZone(false);
    // The string must match the op registered at the top. The random delay keeps retired opponents
    // from all freezing the same time after their finish.
    callLater("freezeBody", engine().random().range(0, 5));
    setEnabled(false);
}

void TriggerDetector::freezeBody() {
    if (RaceVehicle* vehicle = findRaceVehicle(object())) vehicle->freeze();
    // Matched by type name, which spares this file the class's header; renaming that component
    // means changing this string as well.
    for (Component* c : object().allComponents())
        if (c->typeName() == "CheckPointController") c->setEnabled(false);
}

void TriggerDetector::onTriggerEnter(Collider& other) {
    // A racer with a sensor already hears of every volume; counting twice would double its laps.
    if (!getComponent<RaceTriggerSensor>()) volumeEntered(other.object());
}

// Needs the same sensor test as onTriggerEnter, or entries and exits would no longer pair up in
// the zone counts.
void TriggerDetector::onTriggerExit(Collider& other) {
    if (!getComponent<RaceTriggerSensor>()) volumeExited(other.object());
}

}  // namespace ks
