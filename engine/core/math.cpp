/*
 * Converts between Euler degrees, quaternions and directions, and wraps and interpolates floats.
 * eulerFromQuat undoes the product that quatFromEuler builds, so the two must change together.
 * wrapAngle360 underlies the other angle helpers: wrapAngle180 shifts its result, and lerpAngle
 * uses that to find the shorter way.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace ks {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts on a vector first, so the order of factors is the convention
    // itself.
    return yaw * pitch * roll;
}

Vec3 eulerFromQuat(const Quat& q) {
    // Decompose M = Ry * Rx * Rz. Row/column picks follow from that product.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row] in glm.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near 90 degrees of pitch its cosine nears zero, and both arguments of these atan2 calls
    // vanish with it.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into yaw, keep roll at zero.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return Vec3(wrapAngle360(glm::degrees(pitch)), wrapAngle360(glm::degrees(yaw)),
                wrapAngle360(glm::degrees(roll)));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // An up parallel to forward gives no right vector, so Z is tried, then X when forward lies
    // along Z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float wrapAngle360(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float wrapAngle180(float degrees) {
    // 270 becomes 450, wraps to 90 and ends as -90.
    float a = wrapAngle360(degrees + 180.0f) - 180.0f;
    return a;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerpAngle(float a, float b, float t) {
    // From 350 to 10 the delta is 20, not -340; halfway gives 360, as the result is not wrapped.
    const float delta = wrapAngle180(b - a);
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace ks
