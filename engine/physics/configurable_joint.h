#pragma once
// ConfigurableJoint: each of the six axes of the joint frame (X, Y, Z moves; X, Y, Z turns) is
// locked, limited or free, and may be driven by a spring towards a target. The target position
// is where this body's anchor is pulled to, in the joint frame relative to where it started.
#include "engine/physics/joint.h"

namespace ks {

enum class JointMotion { Locked, Limited, Free };

class ConfigurableJoint : public Joint {
public:
    // --- motion per axis
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    // Distance limit of each limited linear axis (symmetric).
    float linearLimit = 0;
    // Angular limits in degrees: X has its own low and high, Y and Z are symmetric.
    float lowAngularXLimit = -45, highAngularXLimit = 45, angularYLimit = 45, angularZLimit = 45;

    // --- drives
    JointDrive xDrive, yDrive, zDrive, angularXDrive, angularYZDrive;
    Vec3 targetPosition{0};
    // Target turn about X, Y, Z of the joint frame, degrees.
    Vec3 targetRotation{0};

    // Moves the drive target of the linear axes (takes effect in the next step).
    void setTargetPosition(const Vec3& value);
    // Moves the drive target of the angular axes, degrees.
    void setTargetRotation(const Vec3& value);
    // Re-applies every setting to a live joint.
    void apply() { reconfigure(); }
    // This body's anchor offset from where it started, in the joint frame.
    Vec3 currentOffset() const;

protected:
    void configure(btGeneric6DofSpring2Constraint& constraint) override;
};

}  // namespace ks

KS_ENUM(ks::JointMotion, {ks::JointMotion::Locked, "Locked"}, {ks::JointMotion::Limited, "Limited"},
        {ks::JointMotion::Free, "Free"});
