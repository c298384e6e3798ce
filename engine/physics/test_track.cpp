/*
 * Builds static test scenery as engine objects: flat ground, a banked oval and a ramp. ovalMesh
 * samples a closed centre line and sweeps an inner and an outer edge along it, while rampMesh
 * lists a wedge by hand. build turns both into mesh colliders, and the start helpers give a pose
 * on the +X straight from the same settings.
 */
#include "engine/physics/test_track.h"

#include <cmath>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

namespace ks {

MeshData TestTrack::ovalMesh(const TestTrackSettings& s, std::vector<Vec3>* centreLine) {
    // The centre line: straight up +Z at x = +R, bend over the top, straight down at x = -R,
    // bend back under the bottom (anticlockwise seen from above: the rider turns left).
    struct Sample {
        Vec3 point;
        Vec3 outward;  // horizontal, towards the outside of the track
        float bank;    // 0..1
    };
    std::vector<Sample> samples;
    const float r = s.ovalRadius, length = s.ovalStraight;
    const float step = 2;
    // Rounded down, so the last gap of a straight absorbs the remainder: 301 m gives 150 samples,
    // the last at 298 m. Bends divide their angle evenly instead.
    const int straightSteps = static_cast<int>(length / step);
    const int bendSteps = static_cast<int>(kPi * r / step);
    const float ramp = 60;  // metres over which the banking builds up on the straights
    // Full banking where a straight meets a bend, half at 30 m from the nearer end, flat from 60
    // m. A straight shorter than 120 m never becomes fully flat.
    auto straightBank = [&](float along) {
        const float toEnd = std::min(along, length - along);
        return std::max(0.0f, 1 - toEnd / ramp);
    };
    for (int i = 0; i < straightSteps; ++i) {
        const float along = i * step;
        samples.push_back({Vec3(r, 0, along), Vec3(1, 0, 0), straightBank(along)});
    }
    // The end angle is left out because the next section starts at that point; a duplicate sample
    // would make a zero-length strip.
    for (int i = 0; i < bendSteps; ++i) {
        const float a = kPi * i / bendSteps;
        const Vec3 out(std::cos(a), 0, std::sin(a));
        samples.push_back({Vec3(0, 0, length) + out * r, out, 1});
    }
    for (int i = 0; i < straightSteps; ++i) {
        const float along = i * step;
        samples.push_back({Vec3(-r, 0, length - along), Vec3(-1, 0, 0), straightBank(along)});
    }
    for (int i = 0; i < bendSteps; ++i) {
        const float a = kPi + kPi * i / bendSteps;
        const Vec3 out(std::cos(a), 0, std::sin(a));
        samples.push_back({out * r, out, 1});
    }
    MeshData mesh;
    const float half = s.ovalWidth * 0.5f;
    const float slope = std::tan(glm::radians(s.ovalBankDegrees));
    float travelled = 0;
    const size_t count = samples.size();
    // The first sample is visited again to close the loop with its own vertices, so the texture
    // coordinate keeps growing instead of jumping back to 0 across the last strip.
    for (size_t i = 0; i <= count; ++i) {
        const Sample& sample = samples[i % count];
        if (i > 0) travelled += glm::length(sample.point - samples[(i - 1) % count].point);
        // The inner edge stays level and the outer one takes the whole rise: a 10 m width at 45
        // degrees lifts it 10 m at full bank.
        const float rise = sample.bank * slope * s.ovalWidth;
        const Vec3 inner = sample.point - sample.outward * half;
        const Vec3 outer = sample.point + sample.outward * half + Vec3(0, rise, 0);
        mesh.positions.push_back(inner);
        mesh.positions.push_back(outer);
        mesh.uvs.push_back(Vec2(0, travelled / 10));
        mesh.uvs.push_back(Vec2(1, travelled / 10));
        if (i > 0) {
            // a and b are the previous inner and outer vertices, c and d the current ones. This
            // winding makes both triangles face up; swapping two indices would turn them over.
            const uint32_t a = static_cast<uint32_t>(2 * (i - 1)), b = a + 1, c = a + 2, d = a + 3;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    // Points are raised by half the outer edge's rise, which puts them on the banked surface
    // midway between the edges. The closing sample is not repeated.
    if (centreLine) {
        centreLine->clear();
        for (const Sample& sample : samples)
            centreLine->push_back(sample.point + Vec3(0, sample.bank * slope * half, 0));
    }
    return mesh;
}

MeshData TestTrack::rampMesh(const Vec3& size) {
    // The origin is the middle of the low edge at ground level, and the ramp climbs towards +Z.
    const float w = size.x * 0.5f, h = size.y, l = size.z;
    MeshData mesh;
    // Bottom front/back corners and the top edge at the far end.
    mesh.positions = {{-w, 0, 0}, {w, 0, 0}, {-w, 0, l}, {w, 0, l}, {-w, h, l}, {w, h, l}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 1}};
    // Each triangle is wound to face outwards; 0, 4, 1 faces up and back towards -Z. Keep that
    // order when editing.
    mesh.indices = {0, 4, 1, 1, 4, 5,   // slope
                    2, 3, 4, 3, 5, 4,   // back wall
                    0, 2, 4, 1, 5, 3,   // sides
                    0, 1, 2, 1, 3, 2};  // bottom
    return mesh;
}

TestTrack TestTrack::build(Engine& engine, const TestTrackSettings& settings) {
    TestTrack track;
    track.settings = settings;
    track.ground = &engine.createObject("TestGround");
    // The box is 1 m thick, so lowering its centre by half puts the top at y = 0.
    track.ground->transform().setPosition(Vec3(0, -0.5f, 0));
    track.ground->addComponent<BoxCollider>()->size = Vec3(1000, 1, 1000);

    track.oval = &engine.createObject("TestOval");
    track.oval->transform().setPosition(settings.ovalCenter);
    auto ovalMeshData = std::make_shared<MeshData>(ovalMesh(settings, &track.ovalLine));
    // ovalMesh works around its own origin. The object's transform carries the mesh, but these
    // points are plain data and must be moved to world space here.
    for (Vec3& p : track.ovalLine) p += settings.ovalCenter;
    track.oval->addComponent<MeshCollider>()->setMesh(ovalMeshData);

    track.ramp = &engine.createObject("TestRamp");
    track.ramp->transform().setPosition(settings.rampStart);
    track.ramp->addComponent<MeshCollider>()->setMesh(std::make_shared<MeshData>(rampMesh(settings.rampSize)));
    return track;
}

// Starts from the middle of the +X straight. For a 10 m width, lane 1 is 3.5 m towards the outside
// and lane -1 as far inside; back moves against the direction of travel. No banking height is
// added, which matches the surface when the straight is at least 120 m long.
Vec3 TestTrack::ovalStartPosition(float lane, float back) const {
    const Vec3 base = settings.ovalCenter + Vec3(settings.ovalRadius, 0, settings.ovalStraight * 0.5f);
    return base + Vec3(lane * settings.ovalWidth * 0.35f, 0, -back);
}

// Identity is enough because the +X straight runs along +Z.
Quat TestTrack::ovalStartRotation() const { return Quat(1, 0, 0, 0); }

}  // namespace ks
