#include "game/race/race_trigger_sensor.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/race_volume.h"
#include "game/race/race_volume_registry.h"

namespace ks {

KS_REGISTER_COMPONENT(RaceTriggerSensor) {}

void RaceTriggerSensor::sense() {
    const Vec3 position = object().transform().position();
    // A racer put back on the track jumps: its path is only where it landed.
    constexpr float kLongestStep = 3.0f;  // metres per step, about 650 km/h
    const Vec3 from = hasPrevious && glm::length(position - previous) <= kLongestStep ? previous : position;
    previous = position;
    hasPrevious = true;
    engine().service<RaceVolumeRegistry>().near(from, position, candidates);
    touched.clear();
    for (RaceVolume* v : candidates)
        if (v->touchesSegment(from, position) && v->isActiveAndEnabled()) touched.push_back(v);
    // Most steps a racer stays inside the same volumes (or none): nothing to tell anyone.
    const bool unchanged = touched.size() == current.size() &&
                           std::equal(touched.begin(), touched.end(), current.begin(),
                                      [](const RaceVolume* v, const Ref<RaceVolume>& inside) { return inside.get() == v; });
    std::vector<Ref<RaceVolume>> now;
    if (!unchanged) now.assign(touched.begin(), touched.end());
    // The scratch lists keep their room between steps, never their pointers.
    candidates.clear();
    touched.clear();
    if (unchanged) return;
    // Exits before enters, as contacts report them.
    std::vector<Ref<RaceVolume>> left;
    for (const auto& v : current)
        if (v && std::find(now.begin(), now.end(), v) == now.end()) left.push_back(v);
    std::vector<Ref<RaceVolume>> entered;
    for (const auto& v : now)
        if (std::find(current.begin(), current.end(), v) == current.end()) entered.push_back(v);
    current = now;
    for (const auto& v : left)
        if (v) notify(v->object(), false);
    for (const auto& v : entered)
        if (v) notify(v->object(), true);
}

void RaceTriggerSensor::onDisable() {
    hasPrevious = false;
    auto was = std::move(current);
    current.clear();
    for (const auto& v : was)
        if (v) notify(v->object(), false);
}

void RaceTriggerSensor::notify(SceneObject& volume, bool entered) {
    Ref<SceneObject> keep(volume);
    for (Component* c : object().allComponents()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<RaceVolumeListener*>(c);
        if (!listener || !keep) continue;
        if (entered) listener->volumeEntered(*keep);
        else listener->volumeExited(*keep);
    }
}

}  // namespace ks
