/*
 * Decides where a free-ride respawn puts the bike, trying the sources in a fixed order and
 * stopping at the first that applies. A running challenge is final: without its point the result
 * is empty, with no fall back to the checkpoint or the start list. Scene points are levelled by
 * uprightPose, while a checkpoint pose is returned as stored.
 */
#include "game/vehicles/bike_respawn.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace ks {

RespawnPose uprightPose(const SceneObject& point) {
    const Vec3 euler = point.transform().eulerAngles();
    return {point.transform().position(), quatFromEuler(Vec3(euler.x, euler.y, 0))};
}

std::optional<RespawnPose> pickFreeModeRespawn(const FreeModeRespawnChoice& choice, Random& random, int& drawnIndex) {
    if (choice.uphillRunning) {
        if (choice.uphillPoint) return uprightPose(*choice.uphillPoint);
        Log::warning("BikeCamera: the uphill challenge runs without a spawn point; no respawn");
        return std::nullopt;
    }
    if (choice.downhillRunning) {
        if (choice.downhillPoint) return uprightPose(*choice.downhillPoint);
        Log::warning("BikeCamera: the downhill challenge runs without a spawn point; no respawn");
        return std::nullopt;
    }
    if (choice.checkpoint) return choice.checkpoint;
    const size_t count = choice.spawnPoints ? choice.spawnPoints->size() : 0;
    if (count == 0) {
        Log::warning("BikeCamera: no free-ride spawn points; no respawn");
        return std::nullopt;
    }
    // The draw must exclude `count` itself, because the result indexes the list directly.
    // drawnIndex is written only on this path, and stays written even when the drawn point turns
    // out to be gone.
    drawnIndex = random.range(0, static_cast<int>(count));
    const SceneObject* point = (*choice.spawnPoints)[static_cast<size_t>(drawnIndex)].get();
    if (!point) {
        Log::warning("BikeCamera: free-ride spawn point " + std::to_string(drawnIndex) + " is gone; no respawn");
        return std::nullopt;
    }
    return uprightPose(*point);
}

}  // namespace ks
