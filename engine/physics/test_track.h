#pragma once
// A test track built in code for physics tests and benchmarks: a flat ground, a banked oval and
// a ramp. The flat ground is the square |x|, |z| < 500 at y = 0; the oval lies on it around
// `ovalCenter` (5 cm above the ground), away from the open ground around the origin where
// vehicles are spawned; the ramp rises along +Z from `rampStart`.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace ks {

class Engine;
class SceneObject;

struct TestTrackSettings {
    Vec3 ovalCenter{-350, 0.05f, 0};
    float ovalRadius = 50;     // centre line radius of the two bends
    float ovalStraight = 200;  // length of each straight
    float ovalWidth = 14;
    float ovalBankDegrees = 15;
    Vec3 rampStart{-60, 0, -120};
    Vec3 rampSize{8, 3, 20};  // width, height, length
};

struct TestTrack {
    TestTrackSettings settings;
    SceneObject* ground = nullptr;
    SceneObject* oval = nullptr;
    SceneObject* ramp = nullptr;
    // The oval's centre line in driving order (anticlockwise seen from above, i.e. turning left),
    // about one point per 2 m.
    std::vector<Vec3> ovalLine;

    // Builds the three pieces as static colliders in the active scene.
    static TestTrack build(Engine& engine, const TestTrackSettings& settings = {});
    // The oval's road surface (texture u across the road, v along it in 10 m units).
    static MeshData ovalMesh(const TestTrackSettings& settings, std::vector<Vec3>* centreLine = nullptr);
    // A wedge: flat bottom, slope rising along +Z, vertical back face.
    static MeshData rampMesh(const Vec3& size);
    // A start position on the oval's first straight: lane -1..1 across, `back` metres behind the line.
    Vec3 ovalStartPosition(float lane, float back) const;
    // The heading of the oval's first straight.
    Quat ovalStartRotation() const;
};

}  // namespace ks
