#include "engine/anim/rider_ik.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

KS_RECORD(ks::IKLimb) {
    r.field("upper", &ks::IKLimb::upper).field("middle", &ks::IKLimb::middle).field("end", &ks::IKLimb::end);
}

namespace ks {

KS_REGISTER_COMPONENT(RiderIK) {
    type.field("rightHand", &RiderIK::rightHand)
        .field("leftHand", &RiderIK::leftHand)
        .field("rightFoot", &RiderIK::rightFoot)
        .field("leftFoot", &RiderIK::leftFoot)
        .field("head", &RiderIK::head);
}

namespace {
size_t slot(IKGoal goal) { return static_cast<size_t>(goal); }
}  // namespace

IKLimb& RiderIK::limb(IKGoal goal) {
    switch (goal) {
    case IKGoal::RightHand: return rightHand;
    case IKGoal::LeftHand: return leftHand;
    case IKGoal::RightFoot: return rightFoot;
    case IKGoal::LeftFoot: break;
    }
    return leftFoot;
}

void RiderIK::setGoalPosition(IKGoal goal, const Vec3& position) { goals[slot(goal)].position = position; }
void RiderIK::setGoalRotation(IKGoal goal, const Quat& rotation) { goals[slot(goal)].rotation = rotation; }
void RiderIK::setGoalPositionWeight(IKGoal goal, float weight) { goals[slot(goal)].positionWeight = weight; }
void RiderIK::setGoalRotationWeight(IKGoal goal, float weight) { goals[slot(goal)].rotationWeight = weight; }

void RiderIK::setHint(IKGoal goal, const Vec3& position, float weight) {
    goals[slot(goal)].hint = position;
    goals[slot(goal)].hintWeight = weight;
}

void RiderIK::clearHint(IKGoal goal) { goals[slot(goal)].hint.reset(); }

void RiderIK::setLookAt(const Vec3& position, float weight) {
    lookTarget = position;
    lookWeight = weight;
}

RiderIK::RiderIK() {
    // Nothing is pinned until the game sets a weight.
    for (auto& g : goals) g.positionWeight = g.rotationWeight = 0;
}

void RiderIK::solve() {
    // The limbs reach for bars and pegs only to be seen doing so.
    if (!engine().framesShown()) return;
    for (IKGoal goal : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::LeftFoot}) {
        IKLimb& bones = limb(goal);
        SceneObject* upper = bones.upper.get();
        SceneObject* middle = bones.middle.get();
        SceneObject* end = bones.end.get();
        if (!upper || !middle || !end) continue;
        solveTwoBone(upper->transform(), middle->transform(), end->transform(), goals[slot(goal)]);
    }
    if (SceneObject* h = head.get()) {
        Transform& t = h->transform();
        // A partial look-at must start from the animated pose each frame; when no clip moved the
        // head since the last pass, start again from the pose that pass began with.
        if (headTurned && t.localRotation() == headTurnedTo) t.setLocalRotation(headPose);
        headPose = t.localRotation();
        lookAt(t, lookTarget, lookWeight);
        headTurnedTo = t.localRotation();
        headTurned = true;
    }
}

void RiderIK::onLateFrame() {
    // With an Animator the pass runs right after its pose instead.
    if (!getComponent<Animator>()) solve();
}

}  // namespace ks
