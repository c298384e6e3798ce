/*
 * Translates per-axis motion modes, limits and drives into a Bullet six-degree-of-freedom spring
 * constraint, where indices 0 to 2 are the moves and 3 to 5 the turns. configure() writes the
 * whole setup from the fields. The target setters store the field first and then, if the joint is
 * live, change just the equilibrium points, so a later configure() keeps the same target.
 */
#include "engine/physics/configurable_joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace ks {

KS_REGISTER_COMPONENT(ConfigurableJoint) {
    describeJointFields(type);
    type.field("xMotion", &ConfigurableJoint::xMotion)
        .field("yMotion", &ConfigurableJoint::yMotion)
        .field("zMotion", &ConfigurableJoint::zMotion)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .field("xDrive", &ConfigurableJoint::xDrive)
        .field("yDrive", &ConfigurableJoint::yDrive)
        .field("zDrive", &ConfigurableJoint::zDrive)
        .field("angularXDrive", &ConfigurableJoint::angularXDrive)
        .field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
        .field("targetPosition", &ConfigurableJoint::targetPosition)
        .field("targetRotation", &ConfigurableJoint::targetRotation);
}

void ConfigurableJoint::setTargetPosition(const Vec3& value) {
    targetPosition = value;
    if (auto* c = live()) {
        // This point has a pull only on axes whose spring configure() enabled; on the others it
        // has no effect.
        for (int i = 0; i < 3; ++i) c->setEquilibriumPoint(i, value[i]);
        // A sleeping body would not react to the moved target, so both sides are woken.
        c->getRigidBodyA().activate(true);
        c->getRigidBodyB().activate(true);
    }
}

void ConfigurableJoint::setTargetRotation(const Vec3& value) {
    targetRotation = value;
    if (auto* c = live()) {
        // Degrees become radians with the sign turned, matching configure(): a target of 90 is
        // passed on as about -1.571.
        for (int i = 0; i < 3; ++i) c->setEquilibriumPoint(3 + i, -glm::radians(value[i]));
        c->getRigidBodyA().activate(true);
        c->getRigidBodyB().activate(true);
    }
}

Vec3 ConfigurableJoint::currentOffset() const {
    auto* c = live();
    if (!c) return Vec3(0);
    // Bullet caches the pivot offsets, so they are recomputed from the bodies' present poses
    // before being read.
    c->calculateTransforms();
    return Vec3(c->getRelativePivotPosition(0), c->getRelativePivotPosition(1), c->getRelativePivotPosition(2));
}

// Angular values change sign on the way into Bullet, as for hinges (positive = this body turns
// positively about the frame axis).
void ConfigurableJoint::configure(btGeneric6DofSpring2Constraint& c) {
    const JointMotion linear[3] = {xMotion, yMotion, zMotion};
    const JointDrive* linearDrives[3] = {&xDrive, &yDrive, &zDrive};
    for (int i = 0; i < 3; ++i) {
        switch (linear[i]) {
            case JointMotion::Locked: c.setLimit(i, 0, 0); break;
            case JointMotion::Limited: c.setLimit(i, -linearLimit, linearLimit); break;
            // Bullet treats a lower limit above the upper one as no limit, hence 1 and -1; equal
            // limits lock the axis.
            case JointMotion::Free: c.setLimit(i, 1, -1); break;
        }
        const JointDrive& drive = *linearDrives[i];
        // A drive needs a movable axis and a positive positionSpring, so a positionDamper on its
        // own does nothing.
        const bool driven = linear[i] != JointMotion::Locked && drive.positionSpring > 0;
        c.enableSpring(i, driven);
        if (driven) {
            c.setStiffness(i, drive.positionSpring);
            c.setDamping(i, drive.positionDamper);
            c.setEquilibriumPoint(i, targetPosition[i]);
        }
    }
    const JointMotion angular[3] = {angularXMotion, angularYMotion, angularZMotion};
    const float low[3] = {lowAngularXLimit, -angularYLimit, -angularZLimit};
    const float high[3] = {highAngularXLimit, angularYLimit, angularZLimit};
    for (int i = 0; i < 3; ++i) {
        switch (angular[i]) {
            case JointMotion::Locked: c.setLimit(3 + i, 0, 0); break;
            // Negating a range also swaps its ends: low -10 and high 30 degrees become -30 to 10,
            // about -0.524 to 0.175 radians.
            case JointMotion::Limited: c.setLimit(3 + i, -glm::radians(high[i]), -glm::radians(low[i])); break;
            case JointMotion::Free: c.setLimit(3 + i, 1, -1); break;
        }
        // The Y and Z turns share one drive.
        const JointDrive& drive = i == 0 ? angularXDrive : angularYZDrive;
        const bool driven = angular[i] != JointMotion::Locked && drive.positionSpring > 0;
        c.enableSpring(3 + i, driven);
        if (driven) {
            c.setStiffness(3 + i, drive.positionSpring);
            c.setDamping(3 + i, drive.positionDamper);
            c.setEquilibriumPoint(3 + i, -glm::radians(targetRotation[i]));
        }
    }
}

}  // namespace ks
