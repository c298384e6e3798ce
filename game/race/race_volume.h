#pragma once
// RaceVolume: the shape of a track volume (checkpoint, finish line, reset point, AI zone) that
// racers are tested against. Until the physics module's trigger colliders carry these volumes,
// RaceTriggerSensor on each racer turns them into enter and exit events.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace ks {

enum class VolumeShape { Box, Cylinder };

class RaceVolume : public Component {
public:
    VolumeShape shape = VolumeShape::Box;
    Vec3 halfExtents{5, 4, 2};  // box, in the object's local axes
    float radius = 8;           // cylinder about the local up axis
    float height = 8;           // cylinder, centred on the object

    // True when a world point lies inside the volume.
    bool contains(const Vec3& worldPoint) const;
    // True when any point of the segment from `from` to `to` lies inside the volume.
    bool touchesSegment(const Vec3& from, const Vec3& to) const;
    // A sphere round the volume in world space.
    void bounds(Vec3& sphereCentre, float& sphereRadius) const;

    void onEnable() override;
    void onDisable() override;

private:
    void refreshCache() const;
    bool containsLocal(const Vec3& p) const;
    mutable Mat4 toLocal{1.0f};
    mutable Vec3 centre{0};
    mutable float reachSquared = 0;
    mutable uint64_t cachedVersion = ~0ull;
};

}  // namespace ks

KS_ENUM(ks::VolumeShape, {ks::VolumeShape::Box, "Box"}, {ks::VolumeShape::Cylinder, "Cylinder"});
