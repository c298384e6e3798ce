#pragma once
// The set-up of free ride.
#include "game/race/setup/mode_set_up.h"

namespace ks {

class SceneObject;

// With the runner's autopilot on, gives `vehicle` the autopilot on the free-ride map's road;
// with `joinNearest` it rides on from where it stands rather than from the first waypoint.
void autopilotOnFreeRideMap(PlayersSpawnManager& spawn, SceneObject& vehicle, bool joinNearest = false);

class FreeRideSetUp : public ModeSetUp {
public:
    // Starts the player at a random free-ride start point with the free-ride minimap.
    void setUp(PlayersSpawnManager& spawn) override;
};

}  // namespace ks
