#include "game/race/podium_pose.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/vehicles/rider_figure.h"

namespace ks {

KS_REGISTER_COMPONENT(PodiumPose) {
    type.field("armRaise", &PodiumPose::armRaise)
        .field("pumpDegrees", &PodiumPose::pumpDegrees)
        .field("pumpRate", &PodiumPose::pumpRate);
}

void PodiumPose::onLateFrame() {
    const RiderFigure* figure = getComponent<RiderFigure>();
    if (!figure) return;
    const auto turn = [figure](const char* name, const Quat& rotation) {
        if (SceneObject* bone = figure->bone(name)) bone->transform().setLocalRotation(rotation);
    };
    const float pump = pumpDegrees * std::sin(float(engine().time().unscaledTime()) * pumpRate * 2 * kPi);
    // Chest a little back and head up to the crowd; feet apart on the step.
    turn("Chest", angleAxis(-6, kRight));
    turn("Head", angleAxis(-12, kRight));
    for (bool right : {true, false}) {
        const float s = right ? 1.f : -1.f;
        const char* upper = right ? "RightUpperArm" : "LeftUpperArm";
        const char* fore = right ? "RightForearm" : "LeftForearm";
        // The two arms pump out of step, so the pose never looks frozen.
        const float swing = right ? pump : -pump;
        turn(upper, angleAxis(s * (armRaise + swing), kForward) * angleAxis(-10, kRight));
        turn(fore, angleAxis(s * 25, kForward));
        turn(right ? "RightThigh" : "LeftThigh", angleAxis(s * 6, kForward));
        turn(right ? "RightShin" : "LeftShin", angleAxis(-s * 6, kForward));
    }
}

}  // namespace ks
