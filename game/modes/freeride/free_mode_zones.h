#pragma once
// The free-ride map's zones: checkpoints that become the reset point (FreeModeCheckPointHandler
// on the vehicle holds the last one), zones that slow the vehicle down (SpeedReducerFreeMode by
// drag, SpeedReducer by the motorcycle's speed limit) and zones that move the bike camera.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

class AudioSource;
class SceneObject;

class FreeModeCheckPointHandler : public Component, public RespawnCheckpoint {
public:
    Ref<SceneObject> CheckPointPosition;
    std::optional<RespawnPose> checkPointPosition() const override;
};

class CheckPointFreeMode : public Component {
public:
    static constexpr double kHideAfter = 10;
    Ref<AudioSource> CheckPointSound;
    void onTriggerEnter(Collider& other) override;

private:
    void hideCheckpoint();
};

class SpeedReducerFreeMode : public Component {
public:
    static constexpr float kSlowDrag = 0.5f, kFreeRideDrag = 0.1f;
    static constexpr double kSlowFor = 4;
    Ref<SceneObject> Playerdummy;
    void onTriggerEnter(Collider& other) override;

private:
    void restore();
    Ref<SceneObject> slowed;
};

class SpeedReducer : public Component {
public:
    static constexpr float kInsideLimit = 50, kOutsideLimit = 90, kFreeRideLimit = 200;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

class FreeModeCameraChangeTrigger : public Component {
public:
    Ref<Component> bikeCam;
    float distance = 6, height = 1.7f, angle = -1.32f;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ks
