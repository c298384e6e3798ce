/*
 * Returns a racer's wheels from a linear list of entries, where the handles tell whether the raw
 * pointers beside them are still good.
 */
#include "game/race/racer_wheels.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/wheel_collider.h"

namespace ks {

const std::vector<WheelCollider*>& RacerWheels::of(SceneObject& racer) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.racer; });
    for (Entry& entry : entries) {
        if (entry.racer.get() != &racer) continue;
        // An empty list also counts as whole, so a racer found without wheels is not searched
        // again.
        const bool whole = std::all_of(entry.handles.begin(), entry.handles.end(), [](const Ref<WheelCollider>& h) { return bool(h); });
        if (whole) return entry.wheels;
        entry.wheels = racer.getComponentsInChildren<WheelCollider>();
        entry.handles.assign(entry.wheels.begin(), entry.wheels.end());
        return entry.wheels;
    }
    // Adding an entry may move the others, so a list returned earlier must not be held across
    // calls.
    Entry& entry = entries.emplace_back();
    entry.racer = &racer;
    entry.wheels = racer.getComponentsInChildren<WheelCollider>();
    entry.handles.assign(entry.wheels.begin(), entry.wheels.end());
    return entry.wheels;
}

}  // namespace ks
