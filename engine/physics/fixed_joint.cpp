/*
 * Holds both bodies together by giving each of the six axes a limit range of zero width.
 */
#include "engine/physics/fixed_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace ks {

KS_REGISTER_COMPONENT(FixedJoint) { describeJointFields(type); }

void FixedJoint::configure(btGeneric6DofSpring2Constraint& c) {
    for (int i = 0; i < 6; ++i) c.setLimit(i, 0, 0);
}

}  // namespace ks
