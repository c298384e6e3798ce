#pragma once
// DirectionController: counts the player's checkpoint passes and finish crossings, shows the
// wrong-way sign, and feeds the live ranking.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/race_trigger_sensor.h"

namespace ks {

class SceneObject;
class PositionManager;

class DirectionController : public Component, public RaceVolumeListener {
public:
    Ref<SceneObject> waypoint_container;
    std::vector<Ref<SceneObject>> waypoints;
    // Checkpoints passed since the last counted finish crossing, minus wrong-way passes.
    int lap_counter = 0;
    // Checkpoints plus finish crossings, minus wrong-way passes (HUD display 0).
    int position_counter = 0;
    // The checkpoint count the ranking compares.
    int checkPointCounter = 0;
    bool wrong_direction_check = false;
    int currWaypointIndex = 0;
    Ref<SceneObject> wrong_direction;
    // Set on a counted finish crossing, consumed by the lap count.
    bool finish_check = false;
    int lap = 0;
    Ref<PositionManager> positionManager;

    // Handles entering a track volume: a checkpoint or the armed finish line.
    void volumeEntered(SceneObject& volume) override;
    // Physics trigger contacts, for racers moved by the physics world (no RaceTriggerSensor).
    void onTriggerEnter(Collider& other) override;
    // Takes the checkpoints of the container (its children, in driving order).
    void setWaypointContainer(SceneObject* container);

    void onStart() override;

private:
    void passCheckpoint(SceneObject& volume);
    void crossFinish();
    void wrongWayTest();
    void count(int delta);
    bool quadBike = false;
};

}  // namespace ks
