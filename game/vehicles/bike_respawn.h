#pragma once
// Where the bike respawns. The free-ride and stunt modes answer through the two small interfaces
// below (their managers implement them); the choice among the answers is a plain function.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Random;
class SceneObject;

// A respawn pose: where the bike goes and which way it faces.
struct RespawnPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

// The free-ride manager's answers: the running hill challenges and the start points.
class FreeModeRespawnSource {
public:
    virtual ~FreeModeRespawnSource() = default;
    // True while the uphill challenge runs.
    virtual bool uphillChallengeRunning() const = 0;
    // True while the downhill challenge runs.
    virtual bool downhillChallengeRunning() const = 0;
    // The uphill challenge's spawn point, or nullptr.
    virtual SceneObject* uphillSpawnPoint() const = 0;
    // The downhill challenge's spawn point, or nullptr.
    virtual SceneObject* downhillSpawnPoint() const = 0;
    // The free-ride start points.
    virtual const std::vector<Ref<SceneObject>>& playerSpawnPoints() const = 0;
};

// A checkpoint handler on the player's vehicle (free ride or stunt): the last checkpoint passed.
class RespawnCheckpoint {
public:
    virtual ~RespawnCheckpoint() = default;
    // The last checkpoint's pose, or nothing before the first one.
    virtual std::optional<RespawnPose> checkPointPosition() const = 0;
};

// What the free-ride respawn chooses from.
struct FreeModeRespawnChoice {
    bool uphillRunning = false;
    const SceneObject* uphillPoint = nullptr;
    bool downhillRunning = false;
    const SceneObject* downhillPoint = nullptr;
    std::optional<RespawnPose> checkpoint;
    const std::vector<Ref<SceneObject>>* spawnPoints = nullptr;
};

// The free-ride respawn pose: the uphill point while that challenge runs, else the downhill
// point while that one runs, else the last checkpoint, else a start point drawn uniformly (its
// index goes to `drawnIndex`). Nothing when the chosen source has no point (an empty start list).
std::optional<RespawnPose> pickFreeModeRespawn(const FreeModeRespawnChoice& choice, Random& random, int& drawnIndex);

// A pose turned to the point's pitch and yaw with no roll.
RespawnPose uprightPose(const SceneObject& point);

}  // namespace ks
