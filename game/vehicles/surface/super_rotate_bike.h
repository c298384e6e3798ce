#pragma once
// SuperRotateBike: a decoration that spins about its vertical axis by about `RotationValue`
// degrees every frame (a frame-rate spin, as the pieces it dresses were tuned).
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class SuperRotateBike : public Component {
public:
    float RotationValue = 1;  // degrees per frame

    void onFrame() override;
};

}  // namespace ks
