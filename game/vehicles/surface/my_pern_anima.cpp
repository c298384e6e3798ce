/*
 * Eases a light's intensity toward a target by a share that itself grows with time, then restarts
 * the share and picks the target anew.
 */
#include "game/vehicles/surface/my_pern_anima.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/directional_light.h"

namespace ks {

KS_REGISTER_COMPONENT(MyPernAnima) {
    type.field("lighttoanima", &MyPernAnima::lighttoanima)
        .field("rangetogo", &MyPernAnima::rangetogo)
        .field("currentrange", &MyPernAnima::currentrange)
        .field("speed", &MyPernAnima::speed);
}

void MyPernAnima::onFrame() {
    if (DirectionalLight* light = lighttoanima.get()) {
        const float share = std::clamp(speed, 0.0f, 1.0f);
        light->intensity += (currentrange - light->intensity) * share;
    }
    // Climbing from 0 past 1 takes about two seconds, and it goes on even while no light is set.
    speed += 0.5f * static_cast<float>(engine().time().deltaTime());
    if (speed > 1) {
        speed = 0;
        currentrange = currentrange > 0 ? 0.5f : rangetogo;
    }
}

}  // namespace ks
