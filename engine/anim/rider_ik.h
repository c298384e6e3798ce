#pragma once
// RiderIK: the inverse-kinematics targets of a rider (registered as "RiderIK"): hands on the
// handlebars, feet on the pegs, elbows and knees bent toward hint points, the head turned
// toward a look-at point. Goals and weights stay as set until changed; the Animator on the
// same object solves them after each frame's pose (or this component does, in the late frame,
// when there is no Animator).
#include <array>
#include <cstdint>

#include "engine/anim/two_bone_ik.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

enum class IKGoal { RightHand, LeftHand, RightFoot, LeftFoot };

// The three bones of one limb, from the shoulder or hip down.
struct IKLimb {
    Ref<SceneObject> upper;
    Ref<SceneObject> middle;
    Ref<SceneObject> end;
};

class RiderIK : public Component {
public:
    IKLimb rightHand, leftHand, rightFoot, leftFoot;
    Ref<SceneObject> head;

    RiderIK();
    void onLateFrame() override;

    // --- goals
    // Sets where a hand or foot should be (world position).
    void setGoalPosition(IKGoal goal, const Vec3& position);
    // Sets how a hand or foot should be turned (world rotation).
    void setGoalRotation(IKGoal goal, const Quat& rotation);
    // Sets how strongly the position goal (0..1) applies.
    void setGoalPositionWeight(IKGoal goal, float weight);
    // Sets how strongly the rotation goal (0..1) applies.
    void setGoalRotationWeight(IKGoal goal, float weight);
    // Sets the point the elbow or knee of the limb bends toward, with its weight.
    void setHint(IKGoal goal, const Vec3& position, float weight = 1);
    // Forgets a limb's hint.
    void clearHint(IKGoal goal);
    // Sets the point the head looks at, and how strongly (0..1).
    void setLookAt(const Vec3& position, float weight);

    // Bends every limb with a weight toward its goal and turns the head; returns nothing.
    void solve();

private:
    IKLimb& limb(IKGoal goal);
    std::array<TwoBoneGoal, 4> goals{};
    Vec3 lookTarget{0};
    float lookWeight = 0;
    bool headTurned = false;
    Quat headPose{1, 0, 0, 0};      // the head's local rotation before the last look-at
    Quat headTurnedTo{1, 0, 0, 0};  // the local rotation the last look-at left
};

}  // namespace ks
