#pragma once
// TriggerDetector (counting part): counts one opponent's checkpoint passes and finish crossings,
// retires the opponent at its last lap and advances the finish order counter. Its reactions to
// the AI's own volumes (brake and nitro zones, obstacles) belong to the opponents' AI.
#include "engine/core/component.h"
#include "game/race/race_trigger_sensor.h"

namespace ks {

class SceneObject;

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

    // The finish order counter of the engine's running race.
    static int& lap_counter_check(Engine& engine);

    // Handles entering a checkpoint or the armed finish line.
    void volumeEntered(SceneObject& volume) override;
    // Physics trigger contacts, for racers moved by the physics world (no RaceTriggerSensor).
    void onTriggerEnter(Collider& other) override;
    // Handles leaving a checkpoint.
    void volumeExited(SceneObject& volume) override;
    void onTriggerExit(Collider& other) override;
    // True once the opponent completed its laps.
    bool retired() const { return hasRetired; }
    // Makes the retired opponent's body kinematic (the timed end of the retirement).
    void freezeBody();

    void onStart() override;

private:
    void retire();
    bool hasRetired = false;
    int checkpointCount = 0;
};

}  // namespace ks
