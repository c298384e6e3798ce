#pragma once
// Steering: the handlebar angle of a wheel-system vehicle. The input turns it at a set speed up
// to a limit and lets it return to straight; the steering wheels' knuckles follow it through
// the springs of their hinges.
#include "engine/core/component.h"
#include "game/vehicles/kit/kit_parameters.h"

namespace ks::kit {

class Steering : public Component {
public:
    SteeringParameters parameters;
    float rotationX = 0;
    float rotation = 0;  // degrees, + to the right
    float driftFactor = 1;

    // Turns by unitSpeed (clamped to ±50) × driftFactor × velocity × fixed step, within ±limit.
    void Rotate(float unitSpeed);
    // Returns toward straight at half the turning speed; within a degree it snaps to 0.
    void Normalize();

    void onEnable() override;
};

}  // namespace ks::kit
