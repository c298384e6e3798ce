#pragma once
// SpringJoint: pulls this body's anchor back towards where it was on the connected body when the
// joint was created, with a spring and a damper; the bodies turn freely.
#include "engine/physics/joint.h"

namespace ks {

class SpringJoint : public Joint {
public:
    float spring = 10;
    float damper = 0.2f;
    // How far the anchor may stray before the joint stops it (0 = no limit).
    float maxDistance = 0;

    // Changes strength and damping of a live joint.
    void setSpring(float strength, float damping);

protected:
    void configure(btGeneric6DofSpring2Constraint& constraint) override;
};

}  // namespace ks
