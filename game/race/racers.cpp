/*
 * Reads the racers and the built track from the current PlayersSpawnManager on each call and keeps
 * no state of its own, so the answer changes as race setup fills in the player, the opponents and
 * the waypoints.
 */
#include "game/race/racers.h"

#include "engine/core/scene_object.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/track_builder.h"

namespace ks {

std::vector<SceneObject*> currentRacers() {
    std::vector<SceneObject*> racers;
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!spawn) return racers;
    if (SceneObject* player = spawn->player.get()) racers.push_back(player);
    if (SceneObject* group = spawn->opponents.get())
        for (size_t k = 0; k < group->childCount(); ++k) racers.push_back(&group->child(k));
    return racers;
}

TrackBuilder* currentRaceTrack() {
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    return spawn ? TrackBuilder::builtTrackOf(spawn->waypoints.get()) : nullptr;
}

}  // namespace ks
