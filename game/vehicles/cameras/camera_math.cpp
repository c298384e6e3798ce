/*
 * Supplies the arithmetic behind the camera movements: a damped spring, an angle form that unwraps
 * the target and then runs the same spring, and blending and measuring of rotations. Nothing is
 * stored here, so the caller owns the spring's velocity and must pass the same variable back on
 * each step.
 */
#include "game/vehicles/cameras/camera_math.h"

#include <algorithm>
#include <cmath>

namespace ks::camera_math {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial that stays between 0 and 1 for any positive step, so a
    // long frame cannot make the spring diverge. With smoothTime 0.2 and dt 0.02, x is 0.2 and
    // decay about 0.819.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // The spring may cross the target within one long step; stop on it instead.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // From 350 toward 10 the target becomes 370, a turn of 20 degrees rather than 340 back. The
    // result can therefore lie outside 0..360.
    const float nearTarget = current + wrapAngle180(target - current);
    return smoothDamp(current, nearTarget, velocity, smoothTime, dt);
}

Quat lerpRotation(const Quat& a, const Quat& b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter arc.
    const Quat end = glm::dot(a, b) < 0 ? -b : b;
    const Quat blended(a.w + (end.w - a.w) * u, a.x + (end.x - a.x) * u, a.y + (end.y - a.y) * u,
                       a.z + (end.z - a.z) * u);
    const float length = glm::length(blended);
    return length > 1e-6f ? blended / length : b;
}

float angleBetween(const Quat& a, const Quat& b) {
    // The absolute value again treats q and -q as one rotation, and the cap keeps rounding above 1
    // from making acos return NaN.
    const float dot = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace ks::camera_math
