#pragma once
// OpponentController: an opponent's driver. Every frame it aims the vehicle at the next checkpoint
// of the track, takes a throttle from a target speed with a little noise wander, and writes
// throttle, steering and brake into the vehicle. The opponent's TriggerDetector tells it which
// checkpoint comes next and adds the brake-zone, nitro-zone and stuck reactions; it puts the
// opponent back on the last checkpoint passed when no checkpoint was touched for 9 s. On a racer
// without a TriggerDetector (the player on autopilot) it follows the checkpoints and zones itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/race/race_trigger_sensor.h"
#include "game/race/waypoint_follower.h"

namespace ks {

class SceneObject;
class RaceVehicle;

// Who the driver serves; the waypoints are read only in AI mode.
enum class CharacterMode { Player = 0, AI = 1 };

class OpponentController : public Component, public WaypointFollower, public RaceVolumeListener {
public:
    CharacterMode character_mode = CharacterMode::AI;
    Ref<SceneObject> waypoint_container;  // the track's; race setup's when left empty
    std::vector<Ref<SceneObject>> waypoints;
    bool check_brake = false;     // inside a brake zone: the zone logic holds the controls
    bool throttle_check = false;  // a brake zone was left: the next drive step starts at half throttle
    float timer = 0;              // seconds since the last checkpoint volume
    Ref<Component> bike_controller;
    int wayPointIndex = 0;      // index after the last checkpoint passed
    int currWaypointIndex = 0;  // the checkpoint aimed at
    float cautionRequired = 0;
    Vec3 steerVector{0};
    float newSteer = 0;
    Vec3 offsetTargetPos{0};
    float targetAngle = 0;
    float topSpeed = 0, requiredSpeed = 0;
    float throttleSensitvity = 0, throttle = 0;
    float currentSpeed = 0;
    float randomValue = 0;
    Vec3 target{0};
    bool brakezone = false;
    float brakeSpeed = 50;
    float steerSensitivity = 0.01f;
    float cautionSpeed = 0.3f;
    float accelerationSensitivity = 1;
    float accelerationWander = 0.1f;
    float accelerationFluctationRate = 0.5f;
    float brakeSensitivity = 1;
    // Reads the vehicle's speed (km/h) into currentSpeed every frame, so cautionRequired caps the
    // pace. Off for the race's opponents, whose pace their forward speed limit sets.
    bool followSpeed = false;
    // Starts at the waypoint after the nearest one instead of the first: for a driver put on
    // the course somewhere along it (the cargo trolley), not on the start line.
    bool joinNearest = false;
    // Reacts to the track's brake zones (the circuits' opponents do).
    bool brakeZones = true;
    // Times the racer was put back on a checkpoint (stuck, lost or crashed).
    int resets = 0;

    // --- driving
    // One drive step: target, throttle with wander, steering; writes the inputs unless a brake
    // zone holds them.
    void NavigateAI();
    // Counts the time since the last checkpoint and resets the racer from 9 s on.
    void setAiCurrentWaypoint();
    // Brake off, throttle = `motor`.
    void moveForward(float motor);
    // Steering amount = `steer`.
    void steeringMovement(float steer);
    // Sets or releases the brake.
    void setBrake(bool on);
    // Fills `waypoints` from the container's children (AI mode only).
    void getWaypoints();

    // --- putting the racer back
    // Moves the racer to the last checkpoint passed and lowers its counter; true when it moved
    // (false with no checkpoint passed yet or an index outside the course).
    bool resetOpponent();
    // As resetOpponent, from the first checkpoint when none was passed (a crashed rider put back).
    bool resetCrashOpponent();

    // --- zone reactions (the TriggerDetector calls them; the driver itself without one)
    // Forward speed, m/s, below which a creeping opponent drives on at the drive step's throttle.
    static constexpr float kCreepSpeed = 8.0f;
    // One frame inside a brake zone: 2 s of braking, then a creep at throttle 0.1.
    void brakeZoneStay(float frameTime);
    // Leaving a brake zone releases the controls and the brake.
    void brakeZoneExit();
    // Inside a nitro zone the boost is on; leaving switches it off.
    void nitroZone(bool inside);
    // Seconds spent in the current brake zone.
    float brakeZoneTime() const { return zoneTimer; }

    // --- what was last written into the vehicle
    float appliedThrottle() const { return inputThrottle; }
    float appliedSteering() const { return inputSteering; }
    bool appliedBrake() const { return inputBrake; }

    // WaypointFollower: the checkpoint just passed sets both indices.
    void setWaypointIndices(int current, int next) override;
    // Checkpoint and zone volumes, for a racer without a TriggerDetector.
    void volumeEntered(SceneObject& volume) override;
    void volumeExited(SceneObject& volume) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    RaceVehicle* vehicle() const;
    bool ownsVolumes() const;
    bool moveToWaypoint(int index);
    void pushInputs();
    float inputThrottle = 0, inputSteering = 0;
    bool inputBrake = false;
    float zoneTimer = 0;
    int brakeZonesInside = 0, nitroZonesInside = 0;
    bool insideCheckpoint = false;
};

}  // namespace ks

KS_ENUM(ks::CharacterMode, {ks::CharacterMode::Player, "Player"}, {ks::CharacterMode::AI, "AI"});
