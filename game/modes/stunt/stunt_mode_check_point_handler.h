#pragma once
// StuntModeCheckPointHandler: on the player's vehicle in a stunt level, the point a respawn goes
// to: the level's start until a checkpoint volume is taken, then that checkpoint. The start is the
// level being played (not the career counter, which runs past the last level once all are beaten).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

class SceneObject;

class StuntModeCheckPointHandler : public Component, public RespawnCheckpoint {
public:
    Ref<SceneObject> CheckPointPosition;  // the last checkpoint (or the level's start)

    // Takes `point` as the respawn point: its child "RespawnPoint" when it has one, else itself.
    void takeCheckpoint(SceneObject& point);
    std::optional<RespawnPose> checkPointPosition() const override;

    void onEnable() override;
};

}  // namespace ks
