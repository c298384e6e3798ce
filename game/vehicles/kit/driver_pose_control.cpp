/*
 * Poses the rider in two stages: onPhysicsStep picks a moment of the current state's animation
 * from the vehicle's pitch, and applyIK, which onCreate installs as the animator's IK pass, draws
 * the hands and feet to their targets. onCreate must find those targets under "DriverIK" before
 * onStart moves the pivots to the bars and the frame. The stored references then keep following
 * the moved objects.
 */
#include "game/vehicles/kit/driver_pose_control.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/rider_ik.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/kit/vehicle.h"


namespace ks::kit {

KS_REGISTER_COMPONENT(DriverPoseControl) {
    type.field("state", &DriverPoseControl::state)
        .field("min01", &DriverPoseControl::min01)
        .field("max01", &DriverPoseControl::max01)
        .field("animTime", &DriverPoseControl::animTime)
        .op("applyIK", &DriverPoseControl::applyIK);
}

namespace {
constexpr float kLookAhead = 20;  // metres of velocity the head looks along at most

// Returns null both when the pivot is missing and when it has no child; applyIK then skips that
// hand or foot.
SceneObject* firstChildOf(SceneObject& under, const char* name) {
    SceneObject* pivot = under.findDescendant(name);
    return pivot && pivot->childCount() > 0 ? &pivot->child(0) : nullptr;
}
}  // namespace

std::string_view poseStateName(PoseState state) {
    switch (state) {
        case PoseState::FrontBack: return "FrontBack";
        case PoseState::LeftTurn: return "LeftTurn";
        case PoseState::RightTurn: return "RightTurn";
        case PoseState::LeftRight: return "LeftRight";
    }
    // Reached only by a value outside the enum, which falls back to the first pose.
    return "FrontBack";
}

void DriverPoseControl::onCreate() {
    vehicle = getComponentInParent<Vehicle>();
    animator = getComponent<Animator>();
    if (!vehicle || !animator) {
        Log::warning("DriverPoseControl: '" + object().path() + "' has no vehicle above it or no animator; it stays off");
        setEnabled(false);
        return;
    }
    driverIK = vehicle->object().findChild("DriverIK");
    if (SceneObject* targets = driverIK.get()) {
        rightHand = firstChildOf(*targets, "RightHandPivot");
        leftHand = firstChildOf(*targets, "LeftHandPivot");
        rightFoot = firstChildOf(*targets, "RightFootPivot");
        leftFoot = firstChildOf(*targets, "LeftFootPivot");
        rightElbow = targets->findDescendant("RightElbow");
        leftElbow = targets->findDescendant("LeftElbow");
        leftKnee = targets->findDescendant("LeftKnee");
        rightKnee = targets->findDescendant("RightKnee");
    }
    // The animator keeps the callback, so it captures a Ref and not a bare pointer; the pass does
    // nothing once the component is gone or disabled.
    Ref<DriverPoseControl> self(this);
    animator->setIKPass([self](Animator&) {
        if (DriverPoseControl* pose = self.get(); pose && pose->isActiveAndEnabled()) pose->applyIK();
    });
}

void DriverPoseControl::onStart() {
    SceneObject* targets = driverIK.get();
    Vehicle* v = vehicle.get();
    if (!targets || !v) return;
    // The hands go with the bars, the feet with the frame.
    SceneObject* bars = v->steering ? &v->steering->object() : &v->object();
    for (const char* name : {"RightHandPivot", "LeftHandPivot"})
        if (SceneObject* pivot = targets->findDescendant(name)) pivot->setParent(bars);
    for (const char* name : {"RightFootPivot", "LeftFootPivot"})
        if (SceneObject* pivot = targets->findDescendant(name)) pivot->setParent(&v->object());
}

float DriverPoseControl::wantedTime(float pitch) const {
    const float low = std::min(min01, max01), high = std::max(min01, max01);
    const float span = max01 - min01;
    // Equal limits leave nothing to choose from: the pose stays at that one frame.
    if (std::abs(span) < 1e-6f) return low;
    // With limits 0 and 1, a level vehicle gives 0.5, a pitch of 0.3 (nose up) gives 0.2 and -0.3
    // gives 0.8. Beyond a pitch of 0.5 either way, which is 30 degrees, the result stays at a
    // limit.
    return std::clamp((0.5f - pitch) / span, low, high);
}

void DriverPoseControl::onPhysicsStep() {
    const Vehicle* v = vehicle.get();
    Animator* clips = animator.get();
    if (!v || !clips) return;
    // This is the sine of the nose's angle above the horizon: 0 when level, 1 when pointing
    // straight up.
    const float pitch = glm::dot(v->object().transform().forward(), kUp);
    const float step = static_cast<float>(engine().time().fixedStep());
    // Easing keeps bumps from jerking the rider: at a fixed step of 0.02 s the factor is 0.3, so
    // going from 0.5 to 0.2 the first step lands on 0.41. The clamp stops long steps from
    // overshooting.
    animTime = glm::mix(animTime, wantedTime(pitch), std::clamp(15 * step, 0.f, 1.f));
    // play stands first in the condition, so it runs on every step; the flag only limits the
    // warning to one.
    if (!clips->play(poseStateName(state), animTime) && !warnedMissingState) {
        warnedMissingState = true;
        Log::warning("DriverPoseControl: the animator of '" + object().path() + "' has no state \"" +
                     std::string(poseStateName(state)) + "\"");
    }
    oldState = state;
}

void DriverPoseControl::applyIK() {
    RiderIK* ik = getComponent<RiderIK>();
    const Vehicle* v = vehicle.get();
    if (!ik || !v) return;
    Vec3 velocity = v->body ? v->body->velocity() : Vec3(0);
    // The velocity is used as a distance: at 5 m/s the rider looks 5 m along the path, at 30 m/s
    // only 20 m. Normalizing happens only above that limit, so a vehicle at rest never divides by
    // zero.
    if (glm::length(velocity) > kLookAhead) velocity = glm::normalize(velocity) * kLookAhead;
    ik->setLookAt(v->object().transform().position() + velocity, 0.5f);
    const std::pair<IKGoal, const Ref<SceneObject>*> goals[] = {
        {IKGoal::RightHand, &rightHand}, {IKGoal::LeftHand, &leftHand},
        {IKGoal::RightFoot, &rightFoot}, {IKGoal::LeftFoot, &leftFoot}};
    for (const auto& [goal, target] : goals) {
        const SceneObject* at = target->get();
        if (!at) continue;
        ik->setGoalPosition(goal, at->transform().position());
        ik->setGoalRotation(goal, at->transform().rotation());
        // Full weight puts the limb on its target instead of mixing it with the animated pose.
        ik->setGoalPositionWeight(goal, 1);
        ik->setGoalRotationWeight(goal, 1);
    }
    // Elbows and knees are passed under the goal of the hand or foot they belong to. They only
    // suggest which way the joint bends, so a missing one is left out.
    const std::pair<IKGoal, const Ref<SceneObject>*> hints[] = {
        {IKGoal::RightHand, &rightElbow}, {IKGoal::LeftHand, &leftElbow},
        {IKGoal::RightFoot, &rightKnee}, {IKGoal::LeftFoot, &leftKnee}};
    for (const auto& [goal, hint] : hints)
        if (const SceneObject* at = hint->get()) ik->setHint(goal, at->transform().position(), 1);
}

}  // namespace ks::kit
