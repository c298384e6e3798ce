#pragma once
// ShineSpin: turns a level button's shine image slowly about the screen's axis, the rotating
// effect that the shine components switch on and off.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class ShineSpin : public Component {
public:
    float speed = 40;  // degrees per second, counter-clockwise
    Ref<SceneObject> spun;  // the widget turned; empty = this object

    void onFrame() override;
};

}  // namespace ks
