/*
 * Registers TrackManager with the component registry, tying each of its public data members to a
 * string key of the same spelling; the key is separate text, so renaming a member does not change
 * it.
 */
#include "game/race/track_manager.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(TrackManager) {
    type.field("track", &TrackManager::track)
        .field("waypoints", &TrackManager::waypoints)
        .field("spawnpoints", &TrackManager::spawnpoints)
        .field("tracks", &TrackManager::tracks)
        .field("finish_points", &TrackManager::finish_points)
        .field("finish_points_New", &TrackManager::finish_points_New)
        .field("missionPositions", &TrackManager::missionPositions)
        .field("transportAreaPoint", &TrackManager::transportAreaPoint)
        .field("transportOutAreaPoint", &TrackManager::transportOutAreaPoint);
}

}  // namespace ks
