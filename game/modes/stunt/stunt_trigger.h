#pragma once
// StuntTrigger: a flip volume on a kicker's lip. A vehicle that passes it above the flip speed
// turns one full flip or roll of the volume's kind in the air while its controls are off and time
// runs at half speed; a second later of scaled time both come back. The vehicle is looked up from
// the entering collider each time (a respawn replaces it; the quad bike has no motorcycle
// controller) and a vehicle of several bodies flips once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/modes/stunt/stunt_contact_latch.h"
#include "game/modes/stunt/stunt_trick_tracker.h"

namespace ks {

class RigidBody;

class StuntTrigger : public Component {
public:
    // Scaled seconds the full turn takes: a little less than the flip's slow motion, so the turn
    // is over (and the spin stopped) before the controls come back, even on a short jump.
    static constexpr float kTurnSeconds = 0.8f;

    Flips currentFlip = Flips::frontflip;

    // The spin a flip of `kind` gives a vehicle with the given axes: one full turn about its right
    // axis (front and back) or its forward axis (the rolls) in `seconds`, radians per second.
    static Vec3 flipSpin(Flips kind, const Vec3& right, const Vec3& forward, float seconds);

    void onTriggerEnter(class Collider& other) override;
    void onTriggerExit(class Collider& other) override;
    void onPhysicsStep() override;

private:
    StuntContactLatch latch;
    Ref<RigidBody> spinning;  // the body turning its flip
    float spinLeft = 0;
};

}  // namespace ks

KS_ENUM(ks::Flips, {ks::Flips::frontflip, "frontflip"}, {ks::Flips::backFlip, "backFlip"},
        {ks::Flips::rightFlip, "rightFlip"}, {ks::Flips::leftFlip, "leftFlip"});
