#include "engine/render/meshgen/coil.h"

#include <algorithm>
#include <cmath>

#include "engine/render/meshgen/shapes.h"

namespace ks::meshgen {

MeshData coil(float radius, float wireRadius, int turns, const Color& color) {
    constexpr int kStepsPerTurn = 10;
    const int steps = std::max(turns, 1) * kStepsPerTurn;
    const float wire = std::max(wireRadius, 1e-4f);
    MeshData mesh;
    auto pointAt = [&](int step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const float around = 2 * kPi * static_cast<float>(step) / kStepsPerTurn;
        return Vec3(radius * std::cos(around), radius * std::sin(around), t);
    };
    for (int step = 0; step < steps; ++step) {
        const Vec3 a = pointAt(step), b = pointAt(step + 1);
        const Vec3 along = b - a;
        const float length = glm::length(along);
        if (length < 1e-6f) continue;
        const Vec3 direction = along / length;
        // The cylinder runs along Y; turn Y onto the tube's direction.
        const Vec3 axis = glm::cross(kUp, direction);
        const float sine = glm::length(axis);
        const Quat turn = sine < 1e-6f ? Quat(1, 0, 0, 0)
                                       : glm::angleAxis(std::atan2(sine, glm::dot(kUp, direction)), axis / sine);
        // A little overlap closes the gaps between the straight pieces on the outside of the bend.
        append(mesh, transformed(cylinder(wire, length + wire, 6, color), (a + b) * 0.5f, turn));
    }
    return mesh;
}

}  // namespace ks::meshgen
