/*
 * Configures a Bullet six-axis constraint as a damped spring on the three linear axes, leaving
 * rotation free. setSpring stores new values and then calls reconfigure.
 */
#include "engine/physics/spring_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace ks {

KS_REGISTER_COMPONENT(SpringJoint) {
    describeJointFields(type);
    type.field("spring", &SpringJoint::spring)
        .field("damper", &SpringJoint::damper)
        .field("maxDistance", &SpringJoint::maxDistance);
}

void SpringJoint::setSpring(float strength, float damping) {
    spring = strength;
    damper = damping;
    reconfigure();
}

void SpringJoint::configure(btGeneric6DofSpring2Constraint& c) {
    for (int i = 0; i < 3; ++i) {
        // Limits apply per axis, so 2 allows -2 to 2 on each. Bullet treats a lower limit above
        // the upper one as free.
        if (maxDistance > 0) c.setLimit(i, -maxDistance, maxDistance);
        else c.setLimit(i, 1, -1);
        c.enableSpring(i, true);
        c.setStiffness(i, spring);
        c.setDamping(i, damper);
        // Zero offset between the joint frames is the rest position.
        c.setEquilibriumPoint(i, 0);
    }
    for (int i = 3; i < 6; ++i) c.setLimit(i, 1, -1);
}

}  // namespace ks
