#pragma once
// KitCoil: draws a coil spring on its object, one unit long along +Z, so that the Spring which
// scales the object along Z stretches the coil with the suspension.
#include "engine/core/component.h"

namespace ks::kit {

class KitCoil : public Component {
public:
    float radius = 0.045f;
    float wireRadius = 0.009f;
    int turns = 9;
    Color color{0.85f, 0.2f, 0.12f, 1};

    void onCreate() override;
};

}  // namespace ks::kit
