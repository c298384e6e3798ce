#pragma once
// CarRotate: air control of the stunt bike. While airborne the lean buttons (or keys) pitch the
// bike about its right axis, and a bike still rising is pulled down so jumps stay short enough to
// land on the deck beyond. The stunt set-up puts it on the player's bike.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class MotorcycleController;
class RigidBody;

class CarRotate : public Component {
public:
    // The first one created; the on-screen lean buttons reach it.
    static Ref<CarRotate> instance;
    // The downward pull on a rising bike, m/s². It was a force of 900000 N times the frame time on
    // a one-tonne body, which made a jump's height depend on the frame rate; this is the same pull
    // at 60 frames a second, on every bike whatever its mass and frame rate.
    static constexpr float kRiseCut = 15.0f;
    // Angular acceleration, rad/s², per unit of `speed` and of input.
    static constexpr float kAirControlGain = 40.0f;

    float speed = 0.1f;       // air-control strength
    float rotateangle = 0;    // lean input: -1, 0 or 1
    Ref<MotorcycleController> rcar;
    Ref<RigidBody> rgbody;

    void onCreate() override;
    void onDestroy() override;
    void onPhysicsStep() override;
};

}  // namespace ks
