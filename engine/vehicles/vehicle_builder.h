#pragma once
// Builds the reference motorcycle and quad bike in code, with the same parts a vehicle template
// lists in content: a root with a RigidBody, a chassis collider, wheel objects with
// WheelColliders and the controller. Tests and benchmarks ride these; templates copy their values.
#include <string>

#include "engine/core/math.h"

namespace ks {

class Engine;
class SceneObject;

// The motorcycle's root origin is on the ground between the wheels when it stands.
SceneObject& buildMotorcycle(Engine& engine, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                             const std::string& name = "Motorcycle");
// The quad bike's root origin is on the ground below its centre.
SceneObject& buildQuadBike(Engine& engine, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                           const std::string& name = "QuadBike");

}  // namespace ks
