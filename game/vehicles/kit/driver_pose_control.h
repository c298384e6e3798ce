#pragma once
// DriverPoseControl: keeps the rider of a wheel-system vehicle on its bars and pegs and fits the
// body to the slope. Every physics step it picks a frame of the pose clip from the vehicle's
// pitch; in the animator's inverse-kinematics pass it pins hands and feet to targets on the
// vehicle (the hands' targets turn with the steering), bends elbows and knees toward hint points
// and turns the head along the direction of travel.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {
class Animator;
class SceneObject;
}  // namespace ks

namespace ks::kit {

class Vehicle;

enum class PoseState { FrontBack, LeftTurn, RightTurn, LeftRight };

// The name of the pose's animation state ("FrontBack", ...).
std::string_view poseStateName(PoseState state);

class DriverPoseControl : public Component {
public:
    Ref<Animator> animator;
    Ref<Vehicle> vehicle;
    Ref<SceneObject> driverIK;
    Ref<SceneObject> rightHand, leftHand, rightElbow, leftElbow, rightFoot, leftFoot, leftKnee, rightKnee;
    PoseState oldState = PoseState::FrontBack;
    PoseState state = PoseState::FrontBack;
    float min01 = 0;
    float max01 = 1;
    float animTime = 0.5f;

    // The normalized pose time wanted for a pitch p = forward · world up of the vehicle.
    float wantedTime(float pitch) const;
    // Sets the animator's IK goals from the targets (the IK pass).
    void applyIK();

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    bool warnedMissingState = false;
};

}  // namespace ks::kit

KS_ENUM(ks::kit::PoseState, {ks::kit::PoseState::FrontBack, "FrontBack"}, {ks::kit::PoseState::LeftTurn, "LeftTurn"},
        {ks::kit::PoseState::RightTurn, "RightTurn"}, {ks::kit::PoseState::LeftRight, "LeftRight"});
