#pragma once
// MiniMapFollowScript: on a map icon; keeps the icon over its racer the way the minimap camera
// follows the player. Switched off in free ride, where the free-ride map is used instead.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class MiniMapFollowScript : public Component {
public:
    Ref<SceneObject> target;

    void onCreate() override;
    void onPhysicsStep() override;
};

}  // namespace ks
