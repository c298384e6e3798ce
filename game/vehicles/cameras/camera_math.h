#pragma once
// Small interpolation helpers the game's cameras share: critically damped angle smoothing and
// shortest-way rotation blends.
#include "engine/core/math.h"

namespace ks::camera_math {

// Moves `current` toward `target` as a critically damped spring with smoothing time
// `smoothTime` (floored at 0.0001 s) over `dt` seconds; `velocity` carries the spring's state.
// Never overshoots the target. Returns the new value.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The same for angles in degrees: the target is first brought to within 180 of `current`.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
// The rotation a fraction `t` (clamped to 0..1) of the way from a to b, by normalised linear
// interpolation along the shorter way.
Quat lerpRotation(const Quat& a, const Quat& b, float t);
// The angle in degrees (0..180) between two rotations.
float angleBetween(const Quat& a, const Quat& b);

}  // namespace ks::camera_math
