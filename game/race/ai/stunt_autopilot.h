#pragma once
// StuntAutopilot: the runner's autopilot on a stunt level. Stunt levels are straight courses
// along +Z, so it needs no waypoints: it keeps the lane the level's StuntPace names and rides at
// its speed, which the level generator worked out for every kicker (fast enough to clear the
// gap, slow enough to land on the deck beyond). Loops and spirals ride themselves on their paths.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class StuntPace;

class StuntAutopilot : public Component {
public:
    // Metres of lane error that ask for full steering, and degrees of heading error that do.
    float laneGain = 0.08f;
    float headingGain = 0.9f;
    // km/h of speed error that ask for full throttle.
    float speedBand = 8;

    // The steering (-1..1, positive right) for a vehicle `offset` metres right of its lane and
    // heading `headingRadians` right of +Z.
    float steeringFor(float offset, float headingRadians) const;
    // The throttle (-1..1) for riding at `speedKmh` when `targetKmh` is wanted.
    float throttleFor(float speedKmh, float targetKmh) const;

    void onPhysicsStep() override;

private:
    StuntPace* pace();
    Ref<StuntPace> levelPace;
};

}  // namespace ks
