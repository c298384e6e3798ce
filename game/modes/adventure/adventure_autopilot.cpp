#include "game/modes/adventure/adventure_autopilot.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/registry.h"
#include "engine/physics/rigid_body.h"
#include "game/modes/adventure/motorcycle_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(AdventureAutopilot) { type.field("cruiseSpeed", &AdventureAutopilot::cruiseSpeed); }

int adventureAutopilotLean(float noseUp, float turnRate, bool onGround) {
    // Where the body will be a moment from now: leaning early stops a rotation before it overshoots.
    const float ahead = noseUp + turnRate * (onGround ? 0.15f : 0.3f);
    const float band = onGround ? 18 : 8;
    if (ahead > band) return 1;
    if (ahead < -band) return -1;
    return 0;
}

void AdventureAutopilot::onFrame() {
    auto* bike = getComponent<Motorcycle_Controller>();
    if (!bike || !bike->body) return;
    if (inLoop) {
        bike->isAccBtn = true;
        bike->isBrakeBtn = bike->isLeftBtn = bike->isRightBtn = false;
        return;
    }
    const float roll = bike->roll();
    const float noseUp = roll > 180 ? roll - 360 : roll;
    const float turnRate = glm::degrees(bike->body->angularVelocity().z);
    const int lean = adventureAutopilotLean(noseUp, turnRate, bike->onGround);
    bike->isRightBtn = lean > 0;
    bike->isLeftBtn = lean < 0;
    // Throttle lifts the nose: rest it while the nose is high on the ground or the pace is up.
    const bool tooFast = bike->body->velocity().x > cruiseSpeed;
    bike->isAccBtn = !tooFast && !(bike->onGround && noseUp > 30);
    bike->isBrakeBtn = false;
}

}  // namespace ks
