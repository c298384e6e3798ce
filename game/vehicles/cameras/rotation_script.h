#pragma once
// RotationScript: spins its object about its own up axis (menu turntables, props).
#include "engine/core/component.h"

namespace ks {

class RotationScript : public Component {
public:
    float speed = 0;  // degrees per second

    void onFrame() override;
};

}  // namespace ks
