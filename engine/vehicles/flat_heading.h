#pragma once
// The controllers steer and measure speed along the ground, whatever the body's pitch or roll.
#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace ks {

// `v` projected onto the ground plane and normalised; straight ahead (+z) when `v` is vertical.
inline Vec3 flatHeading(const Vec3& v) {
    const Vec3 f(v.x, 0, v.z);
    const float length = glm::length(f);
    return length > 1e-5f ? f / length : Vec3(0, 0, 1);
}

}  // namespace ks
