/*
 * Keeps one steering angle in degrees, moved by fixed physics steps and held within the limit on
 * either side. Callers either turn it or let it return, once per step.
 */
#include "game/vehicles/kit/steering.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Steering) {
    type.field("parameters", &Steering::parameters)
        .field("rotationX", &Steering::rotationX)
        .field("rotation", &Steering::rotation)
        .field("driftFactor", &Steering::driftFactor)
        .op("Normalize", &Steering::Normalize);
}

void Steering::onEnable() { driftFactor = parameters.driftFactorVal; }

void Steering::Rotate(float unitSpeed) {
    const float step = static_cast<float>(engine().time().fixedStep());
    const float k = std::clamp(unitSpeed, -50.f, 50.f);
    const float limit = std::abs(parameters.limit);
    // At input 1, drift factor 1, 120 degrees per second and a 0.02 s step, each call adds 2.4
    // degrees.
    rotation = std::clamp(rotation + k * driftFactor * parameters.velocity * step, -limit, limit);
}

void Steering::Normalize() {
    const float step = static_cast<float>(engine().time().fixedStep());
    const float back = 0.5f * parameters.velocity * step;
    // Stopping at 0 keeps a large step from swinging the bars past straight and back again.
    if (rotation > 1) rotation = std::max(0.f, rotation - back);
    else if (rotation < -1) rotation = std::min(0.f, rotation + back);
    else rotation = 0;
    const float limit = std::abs(parameters.limit);
    rotation = std::clamp(rotation, -limit, limit);
}

}  // namespace ks::kit
