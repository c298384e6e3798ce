/*
 * Drives a racer along the checkpoints of its course and puts it back on one when it gets lost. A
 * frame refreshes the speeds, then the time since the last checkpoint, then any brake zone, and
 * last the drive step, which turns the waypoint aimed at into throttle and steering. Volume events
 * arrive between these steps and change the indices, counters and flags the next frame reads. The
 * inputs are stored here and sent to the vehicle together.
 */
#include "game/race/ai/opponent_controller.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/race/ai/perlin_noise.h"
#include "game/race/ai/racer_handling.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"
#include "game/race/trigger_detector.h"

namespace ks {

KS_REGISTER_COMPONENT(OpponentController) {
    type.field("character_mode", &OpponentController::character_mode)
        .field("waypoint_container", &OpponentController::waypoint_container)
        .field("wayPointIndex", &OpponentController::wayPointIndex)
        .field("currWaypointIndex", &OpponentController::currWaypointIndex)
        .field("cautionRequired", &OpponentController::cautionRequired)
        .field("currentSpeed", &OpponentController::currentSpeed)
        .field("randomValue", &OpponentController::randomValue)
        .field("brakezone", &OpponentController::brakezone)
        .field("brakeSpeed", &OpponentController::brakeSpeed)
        .field("steerSensitivity", &OpponentController::steerSensitivity)
        .field("cautionSpeed", &OpponentController::cautionSpeed)
        .field("accelerationSensitivity", &OpponentController::accelerationSensitivity)
        .field("accelerationWander", &OpponentController::accelerationWander)
        .field("accelerationFluctationRate", &OpponentController::accelerationFluctationRate)
        .field("brakeSensitivity", &OpponentController::brakeSensitivity)
        .field("followSpeed", &OpponentController::followSpeed)
        .field("brakeZones", &OpponentController::brakeZones)
        .op("NavigateAI", &OpponentController::NavigateAI)
        .op("setAiCurrentWaypoint", &OpponentController::setAiCurrentWaypoint)
        .op("resetOpponent", &OpponentController::resetOpponent)
        .op("resetCrashOpponent", &OpponentController::resetCrashOpponent)
        .op("moveForward", &OpponentController::moveForward)
        .op("steeringMovement", &OpponentController::steeringMovement)
        .op("getWaypoints", &OpponentController::getWaypoints);
}

RaceVehicle* OpponentController::vehicle() const { return dynamic_cast<RaceVehicle*>(bike_controller.get()); }

// With a TriggerDetector on the racer the driver ignores volumes itself, so they are not handled
// twice.
bool OpponentController::ownsVolumes() const { return !getComponent<TriggerDetector>(); }

void OpponentController::onCreate() {
    if (Component* controller = raceVehicleComponent(object())) bike_controller = controller;
}

void OpponentController::onStart() {
    if (!bike_controller)
        if (Component* controller = raceVehicleComponent(object())) bike_controller = controller;
    currWaypointIndex = 0;
    // Race setup hands every racer the course of the chosen track; a driver it did not reach
    // (added after the spawn, or in a template it does not know) takes the same course.
    if (!waypoint_container)
        if (PlayersSpawnManager* setup = PlayersSpawnManager::instance.get()) waypoint_container = setup->waypoints;
    getWaypoints();
    if (joinNearest && !waypoints.empty()) {
        const Vec3 here = transform().position();
        float best = std::numeric_limits<float>::max();
        for (size_t k = 0; k < waypoints.size(); ++k)
            if (const SceneObject* point = waypoints[k].get()) {
                const float d = glm::length(point->transform().position() - here);
                if (d < best) {
                    best = d;
                    // Aims one past the nearest waypoint, which may lie behind the racer; on a
                    // course of 5, nearest 4 gives (4 + 1) % 5 = 0, the first again.
                    currWaypointIndex = static_cast<int>((k + 1) % waypoints.size());
                }
            }
    }
    NavigateAI();
}

void OpponentController::getWaypoints() {
    if (character_mode != CharacterMode::AI) return;
    waypoints.clear();
    SceneObject* container = waypoint_container.get();
    if (!container) {
        Log::warning("OpponentController on '" + object().name() + "': no waypoint container; it cannot find the track");
        return;
    }
    // Child order is the course order: volumeEntered takes a checkpoint's sibling index as its
    // index in this list, and a child that is no checkpoint would still be aimed at.
    for (size_t k = 0; k < container->childCount(); ++k) waypoints.emplace_back(&container->child(k));
}

void OpponentController::onFrame() {
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    RaceVehicle* bike = vehicle();
    if (followSpeed && bike) currentSpeed = std::max(0.0f, bike->forwardSpeed() * 3.6f);
    topSpeed = brakezone ? brakeSpeed : (bike ? bike->forwardSpeedLimit() : 0.0f);
    setAiCurrentWaypoint();
    // Comes before the drive step, which then finds check_brake set and leaves the zone's inputs
    // alone. The zone works with the throttle and steering of the previous drive step, which is
    // why NavigateAI computes both even while a zone holds the controls.
    if (ownsVolumes() && brakeZonesInside > 0) brakeZoneStay(frameTime);
    NavigateAI();
}

void OpponentController::setAiCurrentWaypoint() {
    timer += static_cast<float>(engine().time().deltaTime());
    const TriggerDetector* detector = getComponent<TriggerDetector>();
    if (detector ? detector->check : insideCheckpoint) timer = 0;
    // The cast drops the fraction: 8.9 s counts as 8 and waits, 9.0 s resets. A failed reset
    // leaves the timer running, so it is tried again each frame until one works or a checkpoint is
    // touched.
    if (static_cast<int>(timer) > 8) resetOpponent();
}

void OpponentController::NavigateAI() {
    const int count = static_cast<int>(waypoints.size());
    if (currWaypointIndex >= count || currWaypointIndex < 0) currWaypointIndex = 0;
    const SceneObject* point = count > 0 ? waypoints[static_cast<size_t>(currWaypointIndex)].get() : nullptr;
    if (!point) return;
    target = point->transform().position();
    // Blends from topSpeed down to topSpeed * cautionSpeed by the caution: with 100, 0.3 and a
    // caution of 0.5 it is 100 + (30 - 100) * 0.5 = 65.
    requiredSpeed = topSpeed + (topSpeed * cautionSpeed - topSpeed) * std::clamp(cautionRequired, 0.0f, 1.0f);
    offsetTargetPos = target;
    const float sensitivity = requiredSpeed < currentSpeed ? brakeSensitivity : accelerationSensitivity;
    throttleSensitvity = sensitivity;
    // At sensitivity 1 a difference of 1 km/h already gives full throttle. With followSpeed off
    // this class does not update currentSpeed, so at its default of 0 a required speed of 1 or
    // more means full throttle.
    throttle = std::clamp((requiredSpeed - currentSpeed) * sensitivity, -1.0f, 1.0f);
    const float t = static_cast<float>(engine().time().gameTime());
    // Noise in 0..1 with a wander of 0.1 gives a factor from 0.9 to 1, so the wander weakens the
    // throttle and does not raise it. randomValue selects the line through the noise that this
    // racer follows.
    throttle *= (1 - accelerationWander) + perlinNoise(t * accelerationFluctationRate, randomValue) * accelerationWander;

    // In the vehicle's own space the angle is 0 straight ahead and positive towards local +x; 30
    // degrees at a sensitivity of 0.01 steers 0.3.
    steerVector = transform().inverseTransformPoint(offsetTargetPos);
    targetAngle = glm::degrees(std::atan2(steerVector.x, steerVector.z));
    // Overshot: a target behind is not worth turning round for; the next volume will change it.
    if (targetAngle > 150) targetAngle = 0.2f;
    else if (targetAngle < -150) targetAngle = -0.2f;
    newSteer = std::clamp(targetAngle * steerSensitivity, -1.0f, 1.0f);

    if (check_brake) return;
    if (throttle_check) {
        moveForward(0.5f);
        throttle_check = false;
    }
    moveForward(throttle);
    steeringMovement(newSteer);
}

void OpponentController::moveForward(float motor) {
    inputBrake = false;
    inputThrottle = motor;
    pushInputs();
}

void OpponentController::steeringMovement(float steer) {
    inputSteering = steer;
    pushInputs();
}

void OpponentController::setBrake(bool on) {
    inputBrake = on;
    pushInputs();
}

// The vehicle takes all three inputs in one call, so each setter changes its own and sends the
// others as last stored.
void OpponentController::pushInputs() {
    if (RaceVehicle* bike = vehicle()) bike->setInputs(inputThrottle, inputSteering, inputBrake ? 1.0f : 0.0f);
}

// wayPointIndex is one past the last checkpoint passed: 3 puts the racer on waypoints[2], and 0
// means none was passed. The upper check keeps the index inside the list, which moveToWaypoint
// does not test.
bool OpponentController::resetOpponent() {
    if (wayPointIndex - 1 < 0) return false;
    if (wayPointIndex > static_cast<int>(waypoints.size())) {
        Log::warning("OpponentController on '" + object().name() + "': waypoint index " + std::to_string(wayPointIndex) +
                     " is past the " + std::to_string(waypoints.size()) + " checkpoints of its course; no reset");
        return false;
    }
    return moveToWaypoint(wayPointIndex - 1);
}

bool OpponentController::resetCrashOpponent() {
    // Counts the first checkpoint as passed, so resetOpponent uses index 0; on an empty course it
    // still returns false.
    if (wayPointIndex < 1) wayPointIndex = 1;
    return resetOpponent();
}

bool OpponentController::moveToWaypoint(int index) {
    const SceneObject* point = waypoints[static_cast<size_t>(index)].get();
    if (!point) {
        Log::warning("OpponentController on '" + object().name() + "': checkpoint " + std::to_string(index) +
                     " no longer exists; no reset");
        return false;
    }
    placeRacer(object(), point->transform().position(), point->transform().rotation());
    if (TriggerDetector* detector = getComponent<TriggerDetector>()) detector->resetTo(index);
    timer = 0;
    resets += 1;
    return true;
}

void OpponentController::brakeZoneStay(float frameTime) {
    zoneTimer += frameTime;
    // Truncated, so braking lasts while the timer is under 2 s (1.9 counts as 1). moveForward
    // releases the brake, hence setBrake comes after it.
    if (static_cast<int>(zoneTimer) <= 1) {
        throttle_check = true;
        moveForward(-0.15f);
        setBrake(true);
        steeringMovement(newSteer);
        check_brake = true;
    } else {
        // Creeping at 0.1 is meant to roll the opponent through the zone; a vehicle too weak to
        // move at that throttle would stand in it until the 9 s reset put it back before it, for
        // ever. Below walking pace it drives on with the drive step's throttle.
        const RaceVehicle* bike = vehicle();
        moveForward(bike && bike->forwardSpeed() < kCreepSpeed ? throttle : 0.1f);
        steeringMovement(newSteer);
    }
}

// Clearing the timer makes the next zone begin with braking again, and clearing check_brake hands
// the controls back to the drive step.
void OpponentController::brakeZoneExit() {
    zoneTimer = 0;
    check_brake = false;
    setBrake(false);
}

void OpponentController::nitroZone(bool inside) { setRacerBoost(object(), inside); }

void OpponentController::setWaypointIndices(int current, int next) {
    currWaypointIndex = next;
    wayPointIndex = current + 1;
}

void OpponentController::volumeEntered(SceneObject& volume) {
    if (!ownsVolumes()) return;
    if (volume.compareTag("checkpoints")) {
        insideCheckpoint = true;
        const RaceVehicle* bike = vehicle();
        // A crashed vehicle sliding through does not pass the checkpoint, though the touch still
        // holds the stuck timer at 0.
        if (bike && bike->crashed()) return;
        const int passed = static_cast<int>(volume.siblingIndex());
        const int count = volume.parent() ? static_cast<int>(volume.parent()->childCount()) : 0;
        // The last checkpoint wraps the aim to the first: on a course of 5, passing index 4 sets
        // the next to 0 and wayPointIndex to 5, which resetOpponent still accepts.
        setWaypointIndices(passed, passed + 1 >= count ? 0 : passed + 1);
    } else if (volume.compareTag("brake")) {
        if (brakeZones) ++brakeZonesInside;
    } else if (volume.compareTag("Nitro")) {
        // Overlapping zones are counted: the boost goes on with the first one entered and off with
        // the last one left.
        if (nitroZonesInside++ == 0) nitroZone(true);
    }
}

void OpponentController::volumeExited(SceneObject& volume) {
    if (!ownsVolumes()) return;
    if (volume.compareTag("checkpoints")) {
        insideCheckpoint = false;
    } else if (volume.compareTag("brake")) {
        if (!brakeZones) return;
        // Held at 0, because an exit without a counted entry would otherwise make the next entry
        // fail the test in onFrame.
        brakeZonesInside = std::max(0, brakeZonesInside - 1);
        if (brakeZonesInside == 0) brakeZoneExit();
    } else if (volume.compareTag("Nitro")) {
        nitroZonesInside = std::max(0, nitroZonesInside - 1);
        if (nitroZonesInside == 0) nitroZone(false);
    }
}

void OpponentController::onTriggerEnter(Collider& other) {
    // A racer with a sensor already hears of every volume.
    if (!getComponent<RaceTriggerSensor>()) volumeEntered(other.object());
}

void OpponentController::onTriggerExit(Collider& other) {
    if (!getComponent<RaceTriggerSensor>()) volumeExited(other.object());
}

}  // namespace ks
