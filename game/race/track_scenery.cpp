/*
 * Fills the surroundings of a finished circuit with props and hides the far ones. Until it has
 * built, onFrame looks on the parent object for a TrackBuilder whose track and terrain are ready,
 * then runs build once. That pass walks the lap several times, places props against the centre
 * line and the terrain grid, and merges them into one mesh per stretch of lap. Each non-empty mesh
 * becomes a child object whose bounds go into parts, which onLateFrame reads to switch renderers
 * by distance from the main camera.
 */
#include "game/race/track_scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/scenery.h"
#include "engine/render/meshgen/shapes.h"
#include "game/race/track_builder.h"

namespace ks {

// build floors some of these where it uses them: density at 0.05, stretchLength at 50 and
// bendRadius at 20. The other two are used as given.
KS_REGISTER_COMPONENT(TrackScenery) {
    type.field("density", &TrackScenery::density)
        .field("stretchLength", &TrackScenery::stretchLength)
        .field("runOff", &TrackScenery::runOff)
        .field("bendRadius", &TrackScenery::bendRadius)
        .field("drawDistance", &TrackScenery::drawDistance);
}

namespace {

// Lookups by number take the index % 4, so that modulus must follow the number of entries.
constexpr Color kBannerPaints[] = {{0.96f, 0.65f, 0.14f, 1}, {0.12f, 0.53f, 0.9f, 1}, {0.9f, 0.22f, 0.21f, 1},
                                   {0.26f, 0.63f, 0.28f, 1}};
constexpr Color kPanel{0.12f, 0.16f, 0.22f, 1};

// Heading change per metre at a distance along the lap, positive turning right.
float signedCurvature(const CentreLine& line, float distance) {
    // Compares headings 10 m either side. On a right-hand bend of 100 m radius they differ by 0.2
    // rad over the 20 m, giving 0.01.
    const CentreLineSample before = line.at(distance - 10), after = line.at(distance + 10);
    const float turn = std::atan2(glm::dot(glm::cross(before.tangent, after.tangent), kUp),
                                  glm::dot(before.tangent, after.tangent));
    // A right turn takes forward (+Z) toward right (+X): their cross product points up.
    return turn / 20.f;
}

// Turn about the vertical that carries +Z onto the direction's horizontal part: +X gives atan2(1,
// 0), a quarter turn. Height is ignored.
Quat yawTo(const Vec3& direction) { return glm::angleAxis(std::atan2(direction.x, direction.z), Vec3(0, 1, 0)); }

}  // namespace

// Relies on the terrain's vertex order: x runs fastest, each row shares one z, and cells are
// square. Points outside the grid take the height at its border.
float TrackScenery::groundHeight(const MeshData& terrain, float x, float z) {
    const auto& p = terrain.positions;
    if (p.size() < 4) return 0;
    // The row length is not stored in the mesh, so it is found by counting vertices until z
    // changes.
    size_t row = 1;
    while (row < p.size() && p[row].z == p[0].z) ++row;
    const float cell = p[1].x - p[0].x;
    if (row < 2 || row >= p.size() || cell <= 0) return p[0].y;
    const size_t rows = p.size() / row;
    const float gx = std::clamp((x - p[0].x) / cell, 0.f, static_cast<float>(row - 1));
    const float gz = std::clamp((z - p[0].z) / cell, 0.f, static_cast<float>(rows - 1));
    // Stopping one short of the last vertex keeps the +1 neighbours in range: with 4 vertices per
    // row, gx = 3 gives ix = 2 and fx = 1.
    const size_t ix = std::min(static_cast<size_t>(gx), row - 2), iz = std::min(static_cast<size_t>(gz), rows - 2);
    const float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    const float a = p[iz * row + ix].y, b = p[iz * row + ix + 1].y, c = p[(iz + 1) * row + ix].y,
                d = p[(iz + 1) * row + ix + 1].y;
    // The grid's quads are split along the b-c diagonal.
    if (fx + fz <= 1) return a + fx * (b - a) + fz * (c - a);
    return d + (1 - fx) * (c - d) + (1 - fz) * (b - d);
}

// Lists every child of this object, so a child added from elsewhere would appear here too.
std::vector<SceneObject*> TrackScenery::stretches() const {
    std::vector<SceneObject*> out;
    for (size_t i = 0; i < object().childCount(); ++i) out.push_back(&object().child(i));
    return out;
}

void TrackScenery::onFrame() {
    if (isBuilt) return;
    SceneObject* parent = object().parent();
    TrackBuilder* builder = parent ? parent->getComponent<TrackBuilder>() : nullptr;
    if (builder && builder->built() && builder->terrainMesh()) build(*builder);
}

void TrackScenery::build(TrackBuilder& builder) {
    // Set before the early returns below, so a run that places nothing is not tried again each
    // frame; built() is then true with no stretches.
    isBuilt = true;
    // The dressing only has a look (no colliders): a run whose frames nobody sees skips it.
    if (!engine().framesShown()) return;
    const CentreLine& line = builder.centreLine();
    const auto& samples = line.samples();
    const MeshData& terrain = *builder.terrainMesh();
    const float lap = line.length();
    if (samples.empty() || lap <= 0) return;
    const float half = builder.trackDescription().width * 0.5f;
    // The same track always gets the same dressing.
    Random random(std::hash<std::string>{}(builder.trackDescription().name) | 1);
    // Rounding up makes stretches no longer than asked: a 1000 m lap at 120 m gives 9 stretches of
    // about 111 m.
    const int count = std::max(1, static_cast<int>(std::ceil(lap / std::max(stretchLength, 50.f))));
    std::vector<MeshData> merged(static_cast<size_t>(count));
    auto stretchOf = [&](float distance) {
        // The second fmod brings negative distances into the lap: -20 on a 1000 m lap becomes 980.
        // The min below guards against rounding up to `count`.
        const float wrapped = std::fmod(std::fmod(distance, lap) + lap, lap);
        return std::min(count - 1, static_cast<int>(wrapped / lap * static_cast<float>(count)));
    };
    // A point is free when no stretch of the road (a lap may pass close to itself) comes within `clear`.
    auto clearOfRoad = [&](const Vec3& point, float clear) {
        // No hint is passed, so the whole lap is searched, not just the stretch the prop was
        // placed from. The distance check ignores height.
        const int nearest = line.nearest(point);
        if (nearest < 0) return false;
        const Vec3 d = point - samples[static_cast<size_t>(nearest)].position;
        return std::hypot(d.x, d.z) > clear;
    };
    // `distance` only picks the stretch mesh that receives the prop; `at` and `turn` place it in
    // the track's own space.
    auto put = [&](float distance, const MeshData& prop, const Vec3& at, const Quat& turn) {
        meshgen::append(merged[static_cast<size_t>(stretchOf(distance))], meshgen::transformed(prop, at, turn));
    };
    auto onGround = [&](float x, float z) { return Vec3(x, groundHeight(terrain, x, z), z); };

    // Trees in clusters beyond the run-off, bushes and rocks nearer the road.
    const float step = 70.f / std::max(density, 0.05f);
    uint32_t variant = 0;
    // Density 1 puts cluster slots 70 m apart, density 2 puts them 35 m apart.
    for (float distance = 0; distance < lap; distance += step) {
        for (float side : {-1.f, 1.f}) {
            // A quarter of the slots stay empty on this side, bush and rock included.
            if (random.range(0.f, 1.f) < 0.25f) continue;
            const CentreLineSample s = line.at(distance + random.range(-step * 0.4f, step * 0.4f));
            // Built from kUp rather than taken from s.right, which tilts with the banking, so
            // offsets stay horizontal. Side 1 is the right of the road.
            const Vec3 across = glm::normalize(glm::cross(kUp, s.tangent)) * side;
            const float out = half + runOff + random.range(8.f, 45.f);
            const Vec3 centre = s.position + across * out;
            const int trees = random.range(3, 8);
            const bool conifers = random.range(0.f, 1.f) < 0.5f;
            for (int k = 0; k < trees; ++k) {
                const float angle = random.range(0.f, 6.283f), radius = random.range(0.f, 9.f);
                const Vec3 at = onGround(centre.x + std::cos(angle) * radius, centre.z + std::sin(angle) * radius);
                // With a 12 m road and 10 m run-off, a cluster centre lies at least 24 m out, but
                // a tree 9 m nearer stands at 15 m and fails this 19 m limit.
                if (!clearOfRoad(at, half + runOff + 3)) continue;
                // Comparing the two booleans gives each tree an 80% chance of its cluster's main
                // kind and 20% of the other.
                const auto kind = conifers == (random.range(0.f, 1.f) < 0.8f) ? meshgen::TreeKind::Conifer
                                                                               : meshgen::TreeKind::Broadleaf;
                put(s.distance, meshgen::tree(kind, random.range(6.f, 16.f), ++variant), at - Vec3(0, 0.2f, 0),
                    glm::angleAxis(random.range(0.f, 6.283f), Vec3(0, 1, 0)));
            }
            for (int k = 0; k < 2; ++k) {
                const Vec3 at = onGround(s.position.x + across.x * (half + runOff + random.range(0.f, 6.f)) + s.tangent.x * random.range(-15.f, 15.f),
                                         s.position.z + across.z * (half + runOff + random.range(0.f, 6.f)) + s.tangent.z * random.range(-15.f, 15.f));
                if (!clearOfRoad(at, half + runOff - 1)) continue;
                const MeshData prop = k == 0 ? meshgen::bush(random.range(0.8f, 2.0f), ++variant)
                                             : meshgen::rock(random.range(0.6f, 1.8f), ++variant);
                put(s.distance, prop, at, glm::angleAxis(random.range(0.f, 6.283f), Vec3(0, 1, 0)));
            }
        }
    }

    // Barriers along the outside of every tight bend, and a tyre wall where it is tightest.
    const MeshData block = meshgen::barrier(4.f);
    // An apexDistance of -1 means no bend is open; otherwise the pair holds the sharpest point of
    // the current bend so far.
    float apexCurvature = 0, apexDistance = -1;
    // Running past the lap gives one last step at or beyond its end, which closes a bend still
    // open there.
    for (float distance = 0; distance < lap + 4; distance += 4) {
        const float curvature = signedCurvature(line, distance);
        // At a bendRadius of 220 the limit is about 0.0045 rad per metre.
        const bool tight = std::abs(curvature) > 1 / std::max(bendRadius, 20.f);
        if (tight) {
            const CentreLineSample s = line.at(distance);
            // The outside of a right-hand bend is on the left.
            const Vec3 across = glm::normalize(glm::cross(kUp, s.tangent)) * (curvature > 0 ? -1.f : 1.f);
            const Vec3 at = s.position + across * (half + 7.f);
            // The block stands 13 m from the centre of a 12 m road and needs over 11 m clear, so
            // it is left out where another part of the lap runs close by.
            if (clearOfRoad(at, half + 5)) put(distance, block, onGround(at.x, at.z), yawTo(s.tangent));
            if (std::abs(curvature) > std::abs(apexCurvature)) apexCurvature = curvature, apexDistance = distance;
        }
        // The wall waits until the bend ends, since only then is its sharpest point known. It
        // stands 2 m nearer the road than the barriers.
        if ((!tight || distance >= lap) && apexDistance >= 0) {
            const CentreLineSample s = line.at(apexDistance);
            const Vec3 across = glm::normalize(glm::cross(kUp, s.tangent)) * (apexCurvature > 0 ? -1.f : 1.f);
            const Vec3 at = s.position + across * (half + 5.f);
            if (clearOfRoad(at, half + 4))
                put(apexDistance, meshgen::tyreWall(10.f, kBannerPaints[static_cast<size_t>(apexDistance) % 4]),
                    onGround(at.x, at.z), yawTo(s.tangent));
            apexCurvature = 0;
            apexDistance = -1;
        }
    }

    // The start: the gantry over the line and grandstands on the left of the grid just past it
    // (the cheering crowd stands on the right).
    {
        const CentreLineSample s = line.at(0);
        const Vec3 flat = glm::normalize(glm::cross(kUp, s.tangent));
        // The quarter turn carries the prop's +X to the right across the road, leaving +Z along
        // the driving direction. There is no clearOfRoad test, as the gantry stands over the road
        // itself.
        put(0, meshgen::gantry(half * 2 + 2.f, kBannerPaints[0]), onGround(s.position.x, s.position.z),
            yawTo(flat) * glm::angleAxis(-1.5708f, Vec3(0, 1, 0)));
        for (float along : {10.f, 40.f}) {
            const CentreLineSample at = line.at(along + 15.f);
            const Vec3 left = -glm::normalize(glm::cross(kUp, at.tangent));
            const Vec3 base = at.position + left * (half + 11.f);
            // The stand's seats rise away from the road: its front (+X) faces the track.
            put(along + 15.f, meshgen::grandstand(24.f, 6, static_cast<uint32_t>(along + 100)),
                onGround(base.x, base.z) - Vec3(0, 0.1f, 0), yawTo(-left) * glm::angleAxis(-1.5708f, Vec3(0, 1, 0)));
        }
    }
    // Banners every few hundred metres, on alternating sides, facing the riders coming up.
    int banners = 0;
    // A 1000 m lap gets slots at 120, 300, 480, 660 and 840 m. The counter also advances past a
    // skipped slot, so sides and paints follow the slot number.
    for (float distance = 120; distance < lap - 60; distance += 180, ++banners) {
        const CentreLineSample s = line.at(distance);
        const Vec3 across = glm::normalize(glm::cross(kUp, s.tangent)) * (banners % 2 ? 1.f : -1.f);
        const Vec3 at = s.position + across * (half + 4.5f);
        if (!clearOfRoad(at, half + 3)) continue;
        put(distance, meshgen::banner(6.f, kBannerPaints[static_cast<size_t>(banners) % 4], kPanel), onGround(at.x, at.z),
            yawTo(-s.tangent));
    }

    // Stretches without props get no object, so the numbers in the names can have gaps.
    for (int k = 0; k < count; ++k) {
        MeshData& mesh = merged[static_cast<size_t>(k)];
        if (mesh.indices.empty()) continue;
        SceneObject& part = engine().createObject("Stretch " + std::to_string(k), &object());
        auto* renderer = part.addComponent<MeshRenderer>();
        renderer->setMesh(std::move(mesh));
        // The bounds are read after setMesh, once the renderer has its mesh. They are later taken
        // through this object's transform, so the children must keep their place relative to it.
        parts.push_back({renderer, renderer->boundsCentre(), renderer->boundsRadius()});
    }
}

void TrackScenery::onLateFrame() {
    const Camera* camera = Camera::main(engine());
    if (!camera || parts.empty()) return;
    const Vec3 eye = camera->object().transform().position();
    const Transform& own = object().transform();
    for (Stretch& part : parts) {
        MeshRenderer* renderer = part.renderer.get();
        if (!renderer) continue;
        // Measures to the near side of the bounding sphere: a stretch centred 500 m away with a 70
        // m radius counts as 430 m and stays drawn at the default 450.
        const bool near = glm::length(own.transformPoint(part.centre) - eye) - part.radius < drawDistance;
        if (renderer->enabled() != near) renderer->setEnabled(near);
    }
}

}  // namespace ks
