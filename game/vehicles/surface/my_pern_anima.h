#pragma once
// MyPernAnima: a light that pulses. Every frame its intensity moves toward `currentrange` by
// clamp(`speed`, 0, 1) of the way; `speed` grows by half the frame time, and each time it passes
// 1 it starts again from 0 and the target swaps between 0.5 and `rangetogo`.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class DirectionalLight;

class MyPernAnima : public Component {
public:
    Ref<DirectionalLight> lighttoanima;
    float rangetogo = 1;
    float currentrange = 0;
    float speed = 0;

    void onFrame() override;
};

}  // namespace ks
