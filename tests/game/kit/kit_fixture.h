#pragma once
// KitFixture: a flat test ground (with an optional ramp) and wheel-system kit vehicles created
// from their templates, stepped in physics time.
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/vehicle.h"
#include "game/vehicles/kit/vehicle_controller.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

// True when no coordinate is infinite or not a number.
inline bool allFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline constexpr const char* kBike = "MotocrossBikeTemplate";
inline constexpr const char* kQuad = "SportQuadTemplate";

class KitFixture : public EngineFixture {
protected:
    // Loads a ground of 400 m square, a ramp of `rampDegrees` (none for 0) whose foot lies 8 m
    // ahead of the origin, and the named kit vehicles side by side, 6 m apart, facing +Z.
    void loadGround(std::initializer_list<const char*> vehicles, float rampDegrees = 0) {
        std::string objects =
            R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})";
        if (rampDegrees > 0) {
            // A long plank tilted about its front edge... approximated by a box whose middle sits
            // so that its top surface meets the ground 8 m ahead.
            const float length = 20, thickness = 1;
            const float radians = glm::radians(rampDegrees);
            const float midZ = 8 + std::cos(radians) * length / 2 + std::sin(radians) * thickness / 2;
            const float midY = std::sin(radians) * length / 2 - std::cos(radians) * thickness / 2;
            objects += R"(, {"name": "Ramp", "position": [0, )" + std::to_string(midY) + ", " + std::to_string(midZ) +
                       R"(], "rotation": [)" + std::to_string(-rampDegrees) +
                       R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [8, 1, 20]}]})";
        }
        float x = 0;
        for (const char* name : vehicles) {
            objects += R"(, {"template": "kit/)" + std::string(name) + R"(", "position": [)" + std::to_string(x) +
                       ", 0.02, 0]}";
            x += 6;
        }
        loadScene(R"({"objects": [)" + objects + "]}");
    }
    kit::Vehicle& vehicle(const std::string& name) {
        kit::Vehicle* v = object(name).getComponent<kit::Vehicle>();
        EXPECT_NE(v, nullptr) << name;
        return *v;
    }
    kit::VehicleController& controller(const std::string& name) { return *object(name).getComponent<kit::VehicleController>(); }
    Transform& pose(const std::string& name) { return object(name).transform(); }
    float uprightness(const std::string& name) { return glm::dot(pose(name).up(), kUp); }
    float speed(const std::string& name) { return glm::length(object(name).getComponent<RigidBody>()->velocity()); }
    // Heading in degrees about world up, 0 along +Z, positive to the right (+X).
    float heading(const std::string& name) {
        const Vec3 forward = pose(name).forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

}  // namespace ks::test
