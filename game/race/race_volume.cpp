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

void RaceVolume::refreshCache() const {
    const Transform& t = object().transform();
    if (t.version() == cachedVersion) return;
    // Volumes rarely move (the finish line turns once), so the inverse is kept between steps,
    // with a sphere round the volume that turns most points away before the transform.
    toLocal = t.worldToLocal();
    cachedVersion = t.version();
    centre = t.position();
    const Vec3 scale = glm::abs(t.lossyScale());
    const float largestScale = std::max({scale.x, scale.y, scale.z});
    const float reach =
        (shape == VolumeShape::Cylinder ? glm::length(Vec2(radius, height * 0.5f)) : glm::length(halfExtents)) * largestScale;
    reachSquared = reach * reach;
}

bool RaceVolume::containsLocal(const Vec3& p) const {
    if (shape == VolumeShape::Cylinder) return p.x * p.x + p.z * p.z <= radius * radius && std::abs(p.y) <= height * 0.5f;
    return std::abs(p.x) <= halfExtents.x && std::abs(p.y) <= halfExtents.y && std::abs(p.z) <= halfExtents.z;
}

bool RaceVolume::contains(const Vec3& worldPoint) const {
    refreshCache();
    const Vec3 offset = worldPoint - centre;
    if (glm::dot(offset, offset) > reachSquared) return false;
    return containsLocal(Vec3(toLocal * Vec4(worldPoint, 1.0f)));
}

bool RaceVolume::touchesSegment(const Vec3& from, const Vec3& to) const {
    refreshCache();
    // The sphere test on the segment's nearest point to the centre.
    const Vec3 along = to - from;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 1e-12f ? std::clamp(glm::dot(centre - from, along) / length2, 0.0f, 1.0f) : 0.0f;
    const Vec3 nearest = from + along * t - centre;
    if (glm::dot(nearest, nearest) > reachSquared) return false;
    const Vec3 a = Vec3(toLocal * Vec4(from, 1.0f)), b = Vec3(toLocal * Vec4(to, 1.0f));
    if (containsLocal(a) || containsLocal(b)) return true;
    if (shape == VolumeShape::Box) {
        // Slabs: the part of the segment inside each pair of faces, intersected.
        float enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const float d = b[axis] - a[axis];
            if (std::abs(d) < 1e-9f) {
                if (std::abs(a[axis]) > halfExtents[axis]) return false;
                continue;
            }
            float t0 = (-halfExtents[axis] - a[axis]) / d, t1 = (halfExtents[axis] - a[axis]) / d;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }
    // A cylinder: points along the segment a quarter of a metre apart.
    const int samples = std::clamp(static_cast<int>(glm::length(b - a) / 0.25f), 1, 64);
    for (int k = 1; k < samples; ++k)
        if (containsLocal(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(samples)))) return true;
    return false;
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
