#pragma once
// FixedJoint: holds this body rigidly to the connected body (or the world).
#include "engine/physics/joint.h"

namespace ks {

class FixedJoint : public Joint {
protected:
    void configure(btGeneric6DofSpring2Constraint& constraint) override;
};

}  // namespace ks
