/*
 * Finds the track volumes a moving racer touches, in two stages. RaceVolumeRegistry keeps the
 * enabled volumes in a grid of square cells on the x-z plane, and near returns those listed in the
 * cells under the path. The caller then confirms each with touchesSegment, which tries a bounding
 * sphere before the exact shape. Volumes join and leave the registry in onEnable and onDisable.
 * Both stages compare transform versions, so placement is worked out again only after a transform
 * changes.
 */
#include "game/race/race_volume.h"

#include "engine/physics/physics_world.h"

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

// Keyed on the transform's version alone: a later change of shape or size is picked up only once
// the transform changes too.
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
    // Distance to the farthest corner or rim, such as sqrt(25 + 16 + 4) = 6.7 for the default box.
    // Using the largest axis scale for all keeps an unevenly scaled volume inside the sphere.
    const float reach =
        (shape == VolumeShape::Cylinder ? glm::length(Vec2(radius, height * 0.5f)) : glm::length(halfExtents)) * largestScale;
    reachSquared = reach * reach;
}

bool RaceVolume::containsLocal(const Vec3& p) const {
    // Sizes are in local units, the object's scale coming in through toLocal; a point exactly on a
    // face counts as inside.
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
    // The clamp keeps the nearest point on the segment itself; a path of almost no length uses its
    // start, which avoids a division by zero.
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
            // Parallel to this pair of faces, the segment is between them over its whole length or
            // not at all, and d is too small to divide by.
            if (std::abs(d) < 1e-9f) {
                if (std::abs(a[axis]) > halfExtents[axis]) return false;
                continue;
            }
            // From -7 to 3 with a half extent of 5, d is 10 and the faces are met at 0.2 and 1.2,
            // so the part inside runs from 0.2 to 1.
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
    // Both ends were tested above, so only the points between remain: a length of 1 gives 4
    // samples, tested at 0.25, 0.5 and 0.75.
    for (int k = 1; k < samples; ++k)
        if (containsLocal(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(samples)))) return true;
    return false;
}

void RaceVolume::bounds(Vec3& sphereCentre, float& sphereRadius) const {
    refreshCache();
    sphereCentre = centre;
    sphereRadius = std::sqrt(reachSquared);
}

void RaceVolume::onEnable() { engine().service<RaceVolumeRegistry>().add(*this); }

void RaceVolume::onDisable() {
    if (auto* registry = engine().findService<RaceVolumeRegistry>()) registry->remove(*this);
}

void RaceVolumeRegistry::add(RaceVolume& volume) {
    for (const auto& v : list)
        if (v.get() == &volume) return;
    list.emplace_back(&volume);
    stale = true;
}

void RaceVolumeRegistry::remove(RaceVolume& volume) {
    // References to destroyed volumes go too. Erasing shifts the later entries, which the grid
    // knows by index, so it must be rebuilt.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<RaceVolume>& v) { return !v || v.get() == &volume; }),
               list.end());
    stale = true;
}

namespace {
constexpr float kCell = 32.0f;
// Rounds down, not toward zero: -1 belongs to cell -1, where a plain cast would put it in cell 0
// along with 1.
int cellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }
// The unsigned cast stops a negative z from spreading its sign bits over the half that holds x.
int64_t cellKey(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
}  // namespace

void RaceVolumeRegistry::rebuild() {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<RaceVolume>& v) { return !v; }), list.end());
    cells.clear();
    placed.assign(list.size(), {});
    for (uint32_t i = 0; i < list.size(); ++i) {
        const RaceVolume& v = *list[i];
        Placed& p = placed[i];
        v.bounds(p.centre, p.radius);
        p.version = v.object().transform().version();
        // A volume is listed in each cell its sphere's square reaches: centre x 30 with radius 6.7
        // spans 23.3 to 36.7, so cells 0 and 1.
        for (int x = cellOf(p.centre.x - p.radius); x <= cellOf(p.centre.x + p.radius); ++x)
            for (int z = cellOf(p.centre.z - p.radius); z <= cellOf(p.centre.z + p.radius); ++z) cells[cellKey(x, z)].push_back(i);
    }
    stamps.assign(list.size(), 0);
    stale = false;
}

void RaceVolumeRegistry::near(const Vec3& from, const Vec3& to, std::vector<RaceVolume*>& out) {
    out.clear();
    // Once a step, see whether a volume has moved off its place in the grid (turning in place,
    // as the finish line does when armed, keeps it inside its sphere).
    const uint64_t step = owner.service<PhysicsWorld>().stepCount();
    if (!stale && step != checkedStep) {
        for (size_t i = 0; i < list.size() && !stale; ++i) {
            const RaceVolume* v = list[i].get();
            if (!v) {
                stale = true;
                break;
            }
            if (v->object().transform().version() == placed[i].version) continue;
            Vec3 centre;
            float radius;
            v->bounds(centre, radius);
            // A sphere that shrank in place is still covered by the cells it was given, so only a
            // shift or growth forces a rebuild.
            if (glm::length(centre - placed[i].centre) > 1e-4f || radius > placed[i].radius + 1e-4f) stale = true;
            else placed[i].version = v->object().transform().version();
        }
    }
    checkedStep = step;
    if (stale) rebuild();
    // Each query has its own stamp, so marks need no clearing in between. When the counter wraps
    // to 0, old marks could match again and are wiped; 0 stays the value for unmarked.
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    scratch.clear();
    for (int x = cellOf(std::min(from.x, to.x)); x <= cellOf(std::max(from.x, to.x)); ++x)
        for (int z = cellOf(std::min(from.z, to.z)); z <= cellOf(std::max(from.z, to.z)); ++z) {
            const auto it = cells.find(cellKey(x, z));
            if (it == cells.end()) continue;
            for (uint32_t i : it->second) {
                // A volume spanning several cells turns up once for each, but is taken only the
                // first time.
                if (stamps[i] == stamp) continue;
                stamps[i] = stamp;
                scratch.push_back(i);
            }
        }
    // Registration order, as a walk over every volume gave.
    std::sort(scratch.begin(), scratch.end());
    // A volume may have been destroyed since this step's check, so the reference is tested again.
    for (uint32_t i : scratch)
        if (RaceVolume* v = list[i].get()) out.push_back(v);
}

}  // namespace ks
