#pragma once
// Stunt1Jump: the exit of a jump ramp. A bike leaving it above the ramp speed gets the ramp's
// slow motion (1.4 s of scaled time, controls kept), the jump camera and the rider tricks the
// ramp names; a quad bike gets the hidden HUD only. The HUD and camera come back at the end.
#include "engine/core/component.h"
#include "game/modes/stunt/stunt_contact_latch.h"

namespace ks {

class Stunt1Jump : public Component {
public:
    bool Stunt1 = false, Stunt2 = false, Stunt3 = false, Stunt4 = false;

    // Shows the HUD again and puts the chase camera back.
    void BacktoAngle();

    void onTriggerEnter(class Collider& other) override;
    void onTriggerExit(class Collider& other) override;

private:
    StuntContactLatch latch;
    bool bikeJump = false;
};

}  // namespace ks
