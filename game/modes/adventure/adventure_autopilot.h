#pragma once
// AdventureAutopilot: rides the adventure motorcycle it sits on for the headless runner's
// --autopilot: throttle on, a steady pace, and leaning so the bike stays level in the air and
// neither loops over backwards nor noses in on the ground.
#include "engine/core/component.h"

namespace ks {

class AdventureAutopilot : public Component {
public:
    // Top pace in metres per second: faster than this the throttle rests.
    float cruiseSpeed = 11;
    // Set by a loop's volumes while the bike rides round a loop: the pitch means nothing there,
    // and only pace carries the bike over the top.
    bool inLoop = false;

    void onFrame() override;
};

// The lean the autopilot asks for: +1 forward, -1 back, 0 none, from the body's signed pitch
// (degrees, nose up positive) and its turn rate (degrees per second, nose up positive).
int adventureAutopilotLean(float noseUp, float turnRate, bool onGround);

}  // namespace ks
