#pragma once
// CheckPointController: on every player vehicle. It remembers the last reset point the vehicle
// passed (the quad bike's reset puts it back there), turns the first hit of a track obstacle
// into a crash, and reads the racer's checkpoint counters for the ranking displays.
#include "engine/core/component.h"
#include "game/race/race_trigger_sensor.h"

namespace ks {

class SceneObject;

class CheckPointController : public Component, public RaceVolumeListener {
public:
    // Last counter values read by getCounter.
    int current_check_point = 0;
    int total_check_point = 0;
    // True once the obstacle crash has happened; later obstacle hits do nothing.
    bool check = false;

    // --- counters
    // Returns the racer's position counter (the player's DirectionController, an opponent's
    // TriggerDetector, else the value read last) and stores it with the racer's checkpoint index.
    int getCounter();

    // --- contacts
    // A reset point entered through the racer's sensor.
    void volumeEntered(SceneObject& volume) override;
    // A reset point entered through physics trigger contacts (racers without a sensor).
    void onTriggerEnter(Collider& other) override;
    // An obstacle hit.
    void onCollisionEnter(const Collision& collision) override;

    // --- the two reactions (the contact hooks call them; tests too)
    // Stores a volume tagged "ResetPoint" as the spawn manager's last point when this is the
    // player's vehicle; other volumes and other racers are ignored.
    void touchResetPoint(SceneObject& volume);
    // The obstacle crash: once per vehicle, with a DirectionController present and a vehicle kind stored.
    void hitObstacle();
};

}  // namespace ks
