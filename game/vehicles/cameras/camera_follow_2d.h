#pragma once
// CameraFollow2D: a side-on camera for the adventure motorcycle: it tracks the target's x and y
// and keeps its own depth (z).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class CameraFollow2D : public Component {
public:
    Ref<SceneObject> target;
    Ref<SceneObject> cam;  // the object moved; this object when created

    void onCreate() override;
    void onLateFrame() override;
};

}  // namespace ks
