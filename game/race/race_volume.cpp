#include "game/race/race_volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/race/race_volume_registry.h"

namespace ks {

KS_REGISTER_COMPONENT(RaceVolume) {
    type.field("shape", &RaceVolume::shape)
        .field("halfExtents", &RaceVolume::halfExtents)
        .field("radius", &RaceVolume::radius)
        .field("height", &RaceVolume::height);
}

bool RaceVolume::contains(const Vec3& worldPoint) const {
    const Transform& t = object().transform();
    if (t.version() != cachedVersion) {
        // Volumes rarely move (the finish line turns once), so the inverse is kept between steps,
        // with a sphere round the volume that turns most points away before the transform.
        toLocal = t.worldToLocal();
        cachedVersion = t.version();
        centre = t.position();
        const Vec3 scale = glm::abs(t.lossyScale());
        const float largestScale = std::max({scale.x, scale.y, scale.z});
        const float reach = (shape == VolumeShape::Cylinder ? glm::length(Vec2(radius, height * 0.5f)) : glm::length(halfExtents)) *
                            largestScale;
        reachSquared = reach * reach;
    }
    const Vec3 offset = worldPoint - centre;
    if (glm::dot(offset, offset) > reachSquared) return false;
    const Vec3 p = Vec3(toLocal * Vec4(worldPoint, 1.0f));
    if (shape == VolumeShape::Cylinder) return p.x * p.x + p.z * p.z <= radius * radius && std::abs(p.y) <= height * 0.5f;
    return std::abs(p.x) <= halfExtents.x && std::abs(p.y) <= halfExtents.y && std::abs(p.z) <= halfExtents.z;
}

void RaceVolume::onEnable() { engine().service<RaceVolumeRegistry>().add(*this); }

void RaceVolume::onDisable() {
    if (auto* registry = engine().findService<RaceVolumeRegistry>()) registry->remove(*this);
}

void RaceVolumeRegistry::add(RaceVolume& volume) {
    for (const auto& v : list)
        if (v.get() == &volume) return;
    list.emplace_back(&volume);
}

void RaceVolumeRegistry::remove(RaceVolume& volume) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<RaceVolume>& v) { return !v || v.get() == &volume; }),
               list.end());
}

const std::vector<Ref<RaceVolume>>& RaceVolumeRegistry::volumes() {
    // Volumes leave through remove() when disabled or destroyed, so a dead entry is rare; the
    // list is tidied only now and then instead of on every racer's every step.
    if (++callsSinceTidy >= 256) {
        callsSinceTidy = 0;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<RaceVolume>& v) { return !v; }), list.end());
    }
    return list;
}

}  // namespace ks
