#pragma once
// What free-ride set-up needs from the free-ride manager: its list of start points, which the
// set-up draws from and whose first entry a pending mission replaces. FreeRideSpawnPoints is
// the gameplay scene's holder of that list while no free-ride manager is in the scene: when the
// stored flags choose free ride it shows the free-ride map and gives back the HUD canvas and the
// gameplay buttons the set-up hid; it answers the bike's free-ride respawn (no hill challenges).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

class SceneObject;

class FreeRideStartPoints {
public:
    virtual ~FreeRideStartPoints() = default;
    // The free-ride start points, in the scene's order; set-up may replace entry 0.
    virtual std::vector<Ref<SceneObject>>& startPoints() = 0;
};

class FreeRideSpawnPoints : public Component, public FreeRideStartPoints, public FreeModeRespawnSource {
public:
    std::vector<Ref<SceneObject>> PlayerSpawnPoints;
    Ref<SceneObject> FreeModeEnvironment;  // the map; shown only in free ride

    // --- start points
    std::vector<Ref<SceneObject>>& startPoints() override { return PlayerSpawnPoints; }

    // --- respawn choices: no hill challenge ever runs here
    bool uphillChallengeRunning() const override { return false; }
    bool downhillChallengeRunning() const override { return false; }
    SceneObject* uphillSpawnPoint() const override { return nullptr; }
    SceneObject* downhillSpawnPoint() const override { return nullptr; }
    const std::vector<Ref<SceneObject>>& playerSpawnPoints() const override { return PlayerSpawnPoints; }

    // Shows the map (and the HUD) in free ride; hides the map in every other mode.
    void onStart() override;
};

}  // namespace ks
