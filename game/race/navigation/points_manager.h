#pragma once
// PointsManager: the course data of a scene without the level table: per track, the waypoint
// container, the player's spawn point and the opponents' spawn point (whose children are the
// opponents' slots).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class PointsManager : public Component {
public:
    int track = 0;
    std::vector<Ref<SceneObject>> waypoints, playerSpawnPoints, opponentSpawnPoints;

    // --- the current track's entries (nullptr, with a warning, when the track has none)
    SceneObject* trackWaypoints() const;
    SceneObject* trackPlayerSpawnPoint() const;
    SceneObject* trackOpponentSpawnPoint() const;

private:
    SceneObject* entry(const std::vector<Ref<SceneObject>>& list, const char* what) const;
};

}  // namespace ks
