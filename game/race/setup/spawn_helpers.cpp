/*
 * Guards and lookups that the spawn code runs before it touches a scene object. An index or point
 * that cannot be used produces a warning and an empty optional, so the caller drops that step and
 * carries on. Parts reached by registered name need no include of their class here, and an absent
 * one is passed over or reported through the return value.
 */
#include "game/race/setup/spawn_helpers.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/direction_controller.h"
#include "game/race/triggers/check_point_controller.h"
#include "game/vehicles/minimap/map_item.h"

namespace ks {

std::optional<size_t> checkedIndex(int value, size_t size, const std::string& what) {
    // The sign is tested before the cast, so -1 is refused without being turned into a huge
    // size_t. With a size of 3, values 0 to 2 pass and 3 is refused; a size of 0 refuses
    // everything.
    if (value >= 0 && static_cast<size_t>(value) < size) return static_cast<size_t>(value);
    Log::warning("PlayersSpawnManager: " + what + " " + std::to_string(value) + " is out of range (" +
                 std::to_string(size) + " available); the step is skipped");
    return std::nullopt;
}

std::optional<SpawnPose> poseOf(const SceneObject* point, const std::string& what) {
    if (!point) {
        Log::warning("PlayersSpawnManager: " + what + " is not set; the step is skipped");
        return std::nullopt;
    }
    return SpawnPose{point->transform().position(), point->transform().rotation()};
}

void setRaceParts(SceneObject& vehicle, bool enabled) {
    if (auto* c = vehicle.getComponent<CheckPointController>()) c->setEnabled(enabled);
    if (auto* c = vehicle.getComponent<MapItem>()) c->setEnabled(enabled);
    if (auto* c = vehicle.getComponent<DirectionController>()) c->setEnabled(enabled);
    // The screen-mud effect belongs to the vehicle effects; it is reached by name so this step
    // does not wait for it.
    if (Component* c = vehicle.getComponentByName("DirManager")) c->setEnabled(enabled);
}

// Depth first: the object itself, then child 0 with its whole subtree before child 1.
Component* componentNamedInChildren(const SceneObject& object, std::string_view typeName) {
    if (Component* c = object.getComponentByName(typeName)) return c;
    for (size_t k = 0; k < object.childCount(); ++k)
        if (Component* c = componentNamedInChildren(object.child(k), typeName)) return c;
    return nullptr;
}

bool setFloatField(Component& component, std::string_view field, float value) {
    const ComponentType* type = component.type();
    const FieldInfo* info = type ? type->field(field) : nullptr;
    // A field registered without a float setter counts as missing too, and nothing is written.
    if (!info || !info->setFloat) return false;
    info->setFloat(component, value);
    return true;
}

}  // namespace ks
