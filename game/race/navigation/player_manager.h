#pragma once
// PlayerManager: places the player's motorcycle on a scene without the level table: it is
// created at the track's player spawn point, follows the track's checkpoints, and gets the
// handling of its `current_player` grade.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class PointsManager;
class SceneObject;

// The handling of one grade of the simple spawner's motorcycles.
struct PlayerGrade {
    float maxWheelie = 0, maxSteerAngle = 0, forwardSpeedLimit = 0;
};

class PlayerManager : public Component {
public:
    TemplateRef player;
    int current_player = 0;
    Ref<PointsManager> pointsManager;  // the one in the scene when not set
    Ref<SceneObject> spawned;          // the motorcycle created at the start

    // The grade of `current_player` 1..4; false for any other value (the template's settings stay).
    static bool gradeFor(int currentPlayer, PlayerGrade& grade);

    // Creates the motorcycle, points the bike camera at it, hands it the track's waypoints and
    // applies the grade.
    void onStart() override;

private:
    void applyGrade(SceneObject& bike) const;
};

}  // namespace ks
