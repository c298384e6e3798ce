#pragma once
// Vector maths and the game's rotation convention: Euler angles in degrees, applied roll (Z),
// then pitch (X), then yaw (Y); read back in [0, 360).
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ks {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// The rotation for Euler angles in degrees (x = pitch, y = yaw, z = roll).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that give the rotation.
Vec3 eulerFromQuat(const Quat& rotation);
// A rotation of the given degrees about an axis.
Quat angleAxis(float degrees, const Vec3& axis);
// The rotation that looks along forward (+Z) with up as close to the given up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// The angle in degrees in [-180, 180) equivalent to the given angle.
float wrapAngle180(float degrees);
// The angle in degrees in [0, 360) equivalent to the given angle.
float wrapAngle360(float degrees);
// Linear interpolation with t clamped to [0, 1].
float lerpClamped(float a, float b, float t);
// Moves current towards target by at most maxDelta.
float moveTowards(float current, float target, float maxDelta);
// Interpolates angles in degrees along the shorter way, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

// The one pi of the engine and the game, in the precision their geometry is done in.
inline constexpr float kPi = std::numbers::pi_v<float>;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace ks
