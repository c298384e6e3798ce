/*
 * Looks up the current track's entry in three parallel lists, so one index must mean the same
 * track in all of them. The public getters differ only in the list and the wording of the warning
 * they pass to a shared lookup.
 */
#include "game/race/navigation/points_manager.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(PointsManager) {
    type.field("track", &PointsManager::track)
        .field("waypoints", &PointsManager::waypoints)
        .field("playerSpawnPoints", &PointsManager::playerSpawnPoints)
        .field("opponentSpawnPoints", &PointsManager::opponentSpawnPoints);
}

SceneObject* PointsManager::entry(const std::vector<Ref<SceneObject>>& list, const char* what) const {
    // A track outside the list and an empty reference inside it end alike, in the warning and
    // nullptr: with 2 entries, track 2 fails the range test.
    if (track >= 0 && track < static_cast<int>(list.size()))
        if (SceneObject* found = list[static_cast<size_t>(track)].get()) return found;
    Log::warning(std::string("PointsManager: track ") + std::to_string(track) + " has no " + what);
    return nullptr;
}

SceneObject* PointsManager::trackWaypoints() const { return entry(waypoints, "waypoints"); }

SceneObject* PointsManager::trackPlayerSpawnPoint() const { return entry(playerSpawnPoints, "player spawn point"); }

SceneObject* PointsManager::trackOpponentSpawnPoint() const {
    return entry(opponentSpawnPoints, "opponent spawn point");
}

}  // namespace ks
