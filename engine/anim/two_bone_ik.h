#pragma once
// Two-bone inverse kinematics (upper arm, forearm, hand; thigh, shin, foot) and a weighted
// look-at, on scene transforms.
#include <optional>

#include "engine/core/math.h"

namespace ks {

class Transform;

struct TwoBoneGoal {
    Vec3 position{0};
    std::optional<Quat> rotation;  // world rotation for the end bone, when wanted
    float positionWeight = 1;      // 0 leaves the limb as animated, 1 reaches the goal
    float rotationWeight = 1;
    std::optional<Vec3> hint;      // a point the middle joint (elbow, knee) bends toward
    float hintWeight = 1;
};

// Turns `upper` and `middle` so that `end` reaches the goal (or points at it from full stretch
// when it is out of reach) and bends toward the hint; then turns `end` to the goal rotation.
void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal);

// Turns `bone` so that its forward (+Z) looks at `target`, blended by `weight` in 0..1.
void lookAt(Transform& bone, const Vec3& target, float weight);

}  // namespace ks
