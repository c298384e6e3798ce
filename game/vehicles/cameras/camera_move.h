#pragma once
// CameraMove: the menu camera that glides toward a point: every 0.01 s it covers 5 % of the
// remaining way and of the remaining turn. Screens point it elsewhere with CameraUpdate.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class CameraMove : public Component {
public:
    Ref<SceneObject> initial_position;
    Ref<SceneObject> target;

    // Makes the camera glide to another point (restarts the glide if it had stopped).
    void CameraUpdate(SceneObject* newTarget);
    // True while the glide routine runs.
    bool gliding() const { return glide != 0; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    Routine glideToTarget();
    RoutineId glide = 0;
};

}  // namespace ks
