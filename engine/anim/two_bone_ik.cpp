/*
 * Solves a two-bone limb by geometry in one pass, without iterating. The blended target and the
 * two measured bone lengths fix where the middle joint must lie; the upper bone is turned to put
 * it there, then the middle bone is turned to bring the end onto the target. The order matters,
 * because the second turn starts from positions read after the first. Both solveTwoBone and lookAt
 * build on rotationBetween, which gives the shortest turn between two directions.
 */
#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace ks {

namespace {

constexpr float kEpsilon = 1e-5f;

// The shortest rotation taking direction a onto direction b (both non-zero).
Quat rotationBetween(const Vec3& a, const Vec3& b) {
    const Vec3 from = glm::normalize(a);
    const Vec3 to = glm::normalize(b);
    const float cosine = glm::dot(from, to);
    // Nearly parallel directions have a cross product too short to normalise, so no turn is made.
    if (cosine >= 1 - 1e-6f) return Quat(1, 0, 0, 0);
    // Opposite directions leave the axis open: any perpendicular will do for the half turn. For
    // from = (1, 0, 0) the cross product with X is zero, so Y is used instead.
    if (cosine <= -1 + 1e-6f) {
        Vec3 axis = glm::cross(from, Vec3(1, 0, 0));
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(from, Vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::normalize(glm::cross(from, to));
    return glm::angleAxis(std::acos(std::clamp(cosine, -1.0f, 1.0f)), axis);
}

// Turns a bone so that the direction from it to a child point goes from `now` to `wanted`.
void aim(Transform& bone, const Vec3& now, const Vec3& wanted) {
    // Normalising a zero-length direction would put NaN into the rotation, so the bone stays as it
    // is.
    if (glm::length(now) < kEpsilon || glm::length(wanted) < kEpsilon) return;
    bone.setRotation(glm::normalize(rotationBetween(now, wanted) * bone.rotation()));
}

}  // namespace

void solveTwoBone(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal) {
    const float weight = std::clamp(goal.positionWeight, 0.0f, 1.0f);
    const Vec3 a = upper.position();
    const Vec3 b = middle.position();
    const Vec3 c = end.position();
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    if (weight > 0 && upperLength > kEpsilon && lowerLength > kEpsilon) {
        // The weight moves the target, not the finished rotations: at 0.5 the limb is solved for
        // the point halfway between where the end is now and the goal.
        const Vec3 target = glm::mix(c, goal.position, weight);
        Vec3 toTarget = target - a;
        float distance = glm::length(toTarget);
        // A target on the root gives no direction, so the limb keeps the line it has now.
        if (distance < kEpsilon) {
            toTarget = c - a;
            distance = std::max(glm::length(toTarget), kEpsilon);
        }
        const Vec3 direction = toTarget / distance;
        // A limb never stretches straight: a hair of bend keeps the bend plane defined.
        const float reach = std::clamp(distance, std::abs(upperLength - lowerLength) + kEpsilon,
                                       (upperLength + lowerLength) * 0.9999f);
        // The bend direction: toward the hint when given, otherwise as the limb is bent now.
        Vec3 bendFrom = b - a;
        if (goal.hint) bendFrom = glm::mix(bendFrom, *goal.hint - a, std::clamp(goal.hintWeight, 0.0f, 1.0f));
        // Only the part perpendicular to the line from root to target can decide the side on which
        // the joint lies.
        Vec3 bend = bendFrom - direction * glm::dot(bendFrom, direction);
        if (glm::length(bend) < kEpsilon) {
            bend = glm::cross(direction, Vec3(1, 0, 0));
            if (glm::length(bend) < kEpsilon) bend = glm::cross(direction, Vec3(0, 0, 1));
        }
        bend = glm::normalize(bend);
        // Law of cosines for the angle at the root. Lengths 3 and 4 with reach 5 give (9 + 25 -
        // 16) / 30 = 0.6 and a sine of 0.8, so the joint lies 1.8 along the line and 2.4 to the
        // side.
        const float cosine = std::clamp(
            (upperLength * upperLength + reach * reach - lowerLength * lowerLength) / (2 * upperLength * reach), -1.0f, 1.0f);
        const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
        const Vec3 joint = a + direction * (upperLength * cosine) + bend * (upperLength * sine);
        aim(upper, b - a, joint - a);
        const Vec3 middleNow = middle.position();
        // Aims at the unclamped target, so a limb that cannot reach it still points toward it.
        aim(middle, end.position() - middleNow, target - middleNow);
    }
    // Comes last, since turning the parent bones would carry the end away from the rotation set
    // here. It does not depend on positionWeight.
    if (goal.rotation && goal.rotationWeight > 0) {
        const float w = std::clamp(goal.rotationWeight, 0.0f, 1.0f);
        end.setRotation(glm::normalize(glm::slerp(end.rotation(), *goal.rotation, w)));
    }
}

void lookAt(Transform& bone, const Vec3& target, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    const Vec3 toTarget = target - bone.position();
    if (w <= 0 || glm::length(toTarget) < kEpsilon) return;
    const Quat now = bone.rotation();
    const Quat turned = glm::normalize(rotationBetween(now * kForward, toTarget) * now);
    bone.setRotation(glm::normalize(glm::slerp(now, turned, w)));
}

}  // namespace ks
