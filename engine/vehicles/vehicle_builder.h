#pragma once
// Builds the reference motorcycle and quad bike in code, with the same parts a vehicle template
// lists in content: a root with a RigidBody, a chassis collider, wheel objects with
// WheelColliders and the controller. Tests and benchmarks ride these; templates copy their values.
#include <string>

#include "engine/core/math.h"

namespace ks {

class CarController;
class Engine;
class MotorcycleController;
class SceneObject;

// The motorcycle's root origin is on the ground between the wheels when it stands.
SceneObject& buildMotorcycle(Engine& engine, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                             const std::string& name = "Motorcycle");
// The quad bike's root origin is on the ground below its centre.
SceneObject& buildQuadBike(Engine& engine, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                           const std::string& name = "QuadBike");

// Gives an existing object the reference motorcycle's physics (body, chassis collider, wheels,
// controller; its "Rider" child is kept, or made) and returns the controller.
MotorcycleController& addMotorcycleParts(Engine& engine, SceneObject& bike);
// Gives an existing object the reference quad bike's physics and returns its controller.
CarController& addQuadBikeParts(Engine& engine, SceneObject& quad);

}  // namespace ks
