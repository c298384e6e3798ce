#pragma once
// Small steps the set-ups share: range-checking stored indices, placing a vehicle on a point,
// switching a player vehicle's race-only parts, and reaching components of other folders by their
// registered type name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/foundation/show.h"

namespace ks {

class Component;
class SceneObject;

// A stored index used to pick from a list: nullopt (with a warning naming `what`) when out of range.
std::optional<size_t> checkedIndex(int value, size_t size, const std::string& what);
// The pose of a point object: its world position and rotation.
struct SpawnPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};
// The pose of `point`, or nullopt (with a warning naming `what`) when it is empty.
std::optional<SpawnPose> poseOf(const SceneObject* point, const std::string& what);
// Enables or disables the player vehicle's race-only parts: its checkpoint controller, minimap
// marker, wrong-way watcher and screen-mud effect.
void setRaceParts(SceneObject& vehicle, bool enabled);
// The first component on `object` or below it registered under `typeName`, or nullptr.
Component* componentNamedInChildren(const SceneObject& object, std::string_view typeName);
// Writes a float field of a component by its registered name; false when it has no such field.
bool setFloatField(Component& component, std::string_view field, float value);

}  // namespace ks
