#pragma once
// MiniMapCamScript: keeps the minimap camera over the player, looking straight down and turned
// with the player's heading, so the map's "up" is where the player rides.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Camera;

class MiniMapCamScript : public Component {
public:
    Ref<SceneObject> target;  // the player; set by race setup
    Ref<Camera> miniMapCam;
    float miniMapCamSize = 60;  // half the height of the map's view, metres

    void onCreate() override;
    void onPhysicsStep() override;
};

}  // namespace ks
