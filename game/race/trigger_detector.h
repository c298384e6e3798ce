#pragma once
// TriggerDetector: one opponent's track sense. It counts the opponent's checkpoint passes and
// finish crossings, retires the opponent at its last lap and advances the finish order counter;
// it tells the opponent's driver which checkpoint comes next, hands brake and nitro zones to the
// driver's zone reactions, puts an opponent that lingers in checkpoint volumes back on the last
// one, and throws the rider off on the first obstacle hit or any stick hit.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/race_trigger_sensor.h"

namespace ks {

class SceneObject;
class OpponentController;
class BikeAnimation;

class TriggerDetector : public Component, public RaceVolumeListener {
public:
    int position_counter = 0;
    int checkPointCounter = 0;
    int total_laps = 1;
    int lap = 0;
    bool check = false;
    int bike_index = 1;  // which HUD checkpoint display is this opponent's
    // Checkpoints passed since the last counted finish crossing (the same rocking guard as the
    // player's).
    int lap_checkpoints = 0;
    // Seconds spent inside checkpoint volumes since the last stuck reset (kept across volumes).
    float stuck_timer = 0;
    // True once an obstacle threw the rider off; later hits do nothing.
    bool obstacle_hit = false;
    Ref<OpponentController> opponent_controller;
    Ref<BikeAnimation> bike_animation;

    // The finish order counter of the engine's running race.
    static int& lap_counter_check(Engine& engine);

    // --- volumes
    // Handles entering a checkpoint, the armed finish line, a brake or a nitro zone.
    void volumeEntered(SceneObject& volume) override;
    // Handles leaving a checkpoint, a brake or a nitro zone.
    void volumeExited(SceneObject& volume) override;
    // Physics trigger contacts, for racers moved by the physics world (no RaceTriggerSensor).
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // Obstacle and stick hits.
    void onCollisionEnter(const Collision& collision) override;
    // Reacts to a solid hit by an object with this tag ("obstacles" once, "stick" every time).
    void hitBy(const std::string& tag);

    // --- state
    // True once the opponent completed its laps.
    bool retired() const { return hasRetired; }
    // True while the opponent is inside a brake zone.
    bool inBrakeZone() const { return brakeZonesInside > 0; }
    // The driver put the opponent back on checkpoint `index`: its counter drops by one, and
    // re-entering that checkpoint does not count as a new one for the ranking.
    void resetTo(int index);
    // Makes the retired opponent's body kinematic (the timed end of the retirement).
    void freezeBody();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    OpponentController* driver();
    void retire();
    bool hasRetired = false;
    int checkpointCount = 0;
    int brakeZonesInside = 0, nitroZonesInside = 0;
    int reenteredCheckpoint = -1;
};

}  // namespace ks
