#include "game/race/track_builder.h"

#include "game/race/track_kerbs.h"
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_tiles.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/texture_library.h"
#include "game/race/race_volume.h"
#include "game/race/track_kerbs.h"
#include "game/race/track_terrain.h"

namespace ks {

KS_REGISTER_COMPONENT(TrackBuilder) { type.field("description", &TrackBuilder::description); }

void TrackBuilder::onCreate() {
    if (!isBuilt && !triedAsset) build();
}

void TrackBuilder::onEnable() {
    if (!isBuilt && !triedAsset) build();
}

bool TrackBuilder::build() {
    triedAsset = true;
    if (description.empty()) {
        Log::warning("TrackBuilder on '" + object().name() + "': no description named");
        return false;
    }
    auto file = engine().content().assetFile(description.name);
    if (!file) {
        Log::warning("TrackBuilder: track description '" + description.name + "' not found");
        return false;
    }
    std::string error;
    auto document = Content::readJsonFile(*file, error);
    TrackDescription parsed;
    if (!document || !parseTrackDescription(*document, parsed, error)) {
        Log::warning("TrackBuilder: " + description.name + ": " + error);
        return false;
    }
    return build(parsed);
}

bool TrackBuilder::build(const TrackDescription& source) {
    if (isBuilt) return true;
    desc = source;
    line.build(desc);
    if (line.samples().size() < 8) {
        Log::warning("TrackBuilder: track '" + desc.name + "' is too short to race on");
        return false;
    }
    // Track volumes and the ground never touch each other; only racers' bodies meet the volumes.
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    physics.setLayerCollision(kVolumeLayer, kVolumeLayer, false);
    physics.setLayerCollision(kVolumeLayer, kGroundLayer, false);
    // Opponents ride through one another: two of them side by side at racing speed knocked each
    // other down at nearly every meeting, far more often than their driver can avoid. They still
    // meet the player.
    physics.setLayerCollision(kOpponentLayer, kOpponentLayer, false);
    // Their sensors follow their paths through the track volumes, so the volumes' trigger
    // colliders need not be tested against them every step.
    physics.setLayerCollision(kOpponentLayer, kVolumeLayer, false);
    buildMeshes();
    buildVolumes();
    isBuilt = true;
    return true;
}

TrackBuilder* TrackBuilder::builtTrackOf(const SceneObject* course) {
    for (const SceneObject* o = course; o; o = o->parent())
        if (auto* builder = o->getComponent<TrackBuilder>()) return builder->built() ? builder : nullptr;
    return nullptr;
}

SceneObject* TrackBuilder::part(const char* name) const { return object().findChild(name); }

SceneObject& TrackBuilder::ensurePart(const char* name) {
    if (SceneObject* existing = part(name)) return *existing;
    return engine().createObject(name, &object());
}

void TrackBuilder::buildMeshes() {
    const auto& samples = line.samples();
    const size_t m = samples.size();
    const float half = desc.width * 0.5f;
    // The road is split into strips across its width. A banked road that changes its banking
    // is twisted, and each quad of a twisted strip folds along its diagonal; one strip the whole
    // width folded by over 2 degrees where the banking swings, every few metres, enough to throw
    // a fast motorcycle's wheels off the road. The fold shrinks with the strip's width.
    constexpr int kStrips = kRoadStrips;
    constexpr uint32_t kRow = kStrips + 1;
    auto mesh = std::make_shared<MeshData>();
    mesh->positions.reserve(kRow * (m + 1));
    // One extra row closes the loop with its own texture coordinates, so the texture does not
    // run backwards over the last quad.
    for (size_t i = 0; i <= m; ++i) {
        const CentreLineSample& s = samples[i % m];
        const float v = (i == m ? line.length() : s.distance) / desc.width;
        const Vec3 normal = glm::normalize(glm::cross(s.tangent, s.right));
        for (int j = 0; j <= kStrips; ++j) {
            const float u = static_cast<float>(j) / kStrips;
            mesh->positions.push_back(s.position + s.right * (half * (2 * u - 1)));
            mesh->normals.push_back(normal);
            mesh->uvs.emplace_back(u, v);
        }
    }
    for (uint32_t i = 0; i < m; ++i)
        for (uint32_t j = 0; j < kStrips; ++j) {
            const uint32_t l0 = kRow * i + j, r0 = l0 + 1, l1 = l0 + kRow, r1 = l1 + 1;
            mesh->indices.insert(mesh->indices.end(), {l0, l1, r0, r0, l1, r1});
        }
    road = mesh;

    terrain = buildTrackTerrain(line, desc.width);

    // The road that is drawn is the road that is driven on: one mesh feeds both.
    const bool dirt = desc.surface == "dirt";
    SceneObject& roadPart = ensurePart("Road");
    roadPart.setTag("Street");
    showMesh(roadPart, road, generatedTexture(dirt ? "dirt_road" : "asphalt"), Vec2(1, 1));
    // Marked for the opponents' navigation bake; the terrain stays out of it.
    auto* navigation = roadPart.getComponent<NavMeshSource>();
    if (!navigation) navigation = roadPart.addComponent<NavMeshSource>();
    navigation->setMesh(road);
    SceneObject& groundPart = ensurePart("Terrain");
    // The terrain's coordinates repeat every 50 m; the grass repeats every 10 m, and its second
    // scale (detail) every 43 m, so no repeat lines up with a road's length.
    showMesh(groundPart, terrain, generatedTexture("grass"), Vec2(5, 5), 0.23f);
    drawInTiles(roadPart, *road);
    drawInTiles(groundPart, *terrain);
    buildKerbPart();
}

void TrackBuilder::buildKerbPart() {
    // A dirt course has no kerbs: its edges are the ground itself.
    if (desc.surface == "dirt") return;
    MeshData kerbs = buildKerbs(line, desc.width);
    if (kerbs.indices.empty()) return;
    SceneObject& kerbPart = ensurePart("Kerbs");
    kerbPart.setLayer(kGroundLayer);
    auto* renderer = kerbPart.getComponent<MeshRenderer>();
    if (!renderer) renderer = kerbPart.addComponent<MeshRenderer>();
    renderer->setMesh(std::move(kerbs));
    Material& look = renderer->material();
    look.color = Color{1, 1, 1, 1};
    look.textureAsset.name = generatedTexture("kerb");
    renderer->castShadows = false;
    drawInTiles(kerbPart, *renderer->mesh());
}

void TrackBuilder::drawInTiles(SceneObject& part, const MeshData& mesh) {
    // Drawn in tiles, those behind the camera are left out and only those near the racers pay
    // for the shadow look-up. The part keeps its collider and its (disabled) whole renderer.
    auto* whole = part.getComponent<MeshRenderer>();
    whole->setEnabled(false);
    int tileIndex = 0;
    for (MeshData& piece : splitIntoTiles(mesh, kDrawTile)) {
        SceneObject& tile = engine().createObject("Tile " + std::to_string(tileIndex++), &part);
        tile.setLayer(kGroundLayer);
        auto* look = tile.addComponent<MeshRenderer>();
        look->setMesh(std::move(piece));
        look->setSharedMaterial(whole->sharedMaterial());
        look->castShadows = false;
    }
}

void TrackBuilder::showMesh(SceneObject& part, const MeshDataPtr& mesh, const std::string& texture, Vec2 tiling,
                            float detailScale) {
    part.setLayer(kGroundLayer);
    auto* renderer = part.getComponent<MeshRenderer>();
    if (!renderer) renderer = part.addComponent<MeshRenderer>();
    renderer->setMesh(mesh);
    Material& look = renderer->material();
    look.color = Color{1, 1, 1, 1};
    look.textureAsset.name = texture;
    look.textureTiling = tiling;
    look.detailScale = detailScale;
    // The ground only receives shadows: as a caster it would shade itself and cost a full pass.
    renderer->castShadows = false;
    auto* collider = part.getComponent<MeshCollider>();
    // Created through the registry: the collider's header cannot be instantiated outside physics.
    if (!collider)
        if (const ComponentType* type = engine().types().find("MeshCollider"))
            collider = dynamic_cast<MeshCollider*>(part.addComponent(*type));
    if (collider) collider->setMesh(mesh);
}

SceneObject& TrackBuilder::placeVolume(SceneObject& parent, const std::string& name, const std::string& tag,
                                       float distance, float lateral, const Vec3& halfExtents) {
    const CentreLineSample s = line.at(distance);
    SceneObject& o = engine().createObject(name, &parent);
    if (!tag.empty()) o.setTag(tag);
    o.setLayer(kVolumeLayer);
    const Vec3 flatRight = glm::normalize(glm::cross(kUp, s.tangent));
    // Low on the road: a racer put back on a volume lands on its wheels instead of dropping.
    o.transform().setPositionAndRotation(s.position + flatRight * lateral + kUp * std::min(1.0f, halfExtents.y * 0.5f),
                                         lookRotation(s.tangent, kUp));
    auto* volume = o.addComponent<RaceVolume>();
    volume->shape = VolumeShape::Box;
    volume->halfExtents = halfExtents;
    // The same volume as a physics trigger, for racers whose bodies the physics world moves.
    auto* trigger = o.addComponent<BoxCollider>();
    trigger->size = halfExtents * 2.0f;
    trigger->setIsTrigger(true);
    return o;
}

float TrackBuilder::chordDeviation(float from, float to) const {
    const Vec3 a = line.at(from).position, b = line.at(to).position;
    const Vec2 start(a.x, a.z), chord = Vec2(b.x, b.z) - start;
    const float chordLength2 = std::max(1e-6f, glm::dot(chord, chord));
    float worst = 0;
    for (float d = from + 2.0f; d < to; d += 2.0f) {
        const Vec3 p = line.at(d).position;
        const Vec2 offset = Vec2(p.x, p.z) - start;
        const float t = std::clamp(glm::dot(offset, chord) / chordLength2, 0.0f, 1.0f);
        worst = std::max(worst, glm::length(offset - chord * t));
    }
    return worst;
}

std::vector<float> TrackBuilder::checkpointDistances() const {
    // The opponents ride straight from one checkpoint to the next, so a bend gets checkpoints
    // close enough together that those chords stay on the road; straights get the fewest the
    // description allows. The first one lies past the start grid, so nobody starts beyond it.
    const float length = line.length();
    const float allowed = desc.width * kChordDeviation;
    const float longest = std::min(kLongestGap, length / static_cast<float>(desc.checkpoints));
    const float shortest = std::min(kShortestGap, longest);
    const float first = std::min(gridFront() + 8.0f, 0.5f * longest + gridFront());
    std::vector<float> out{first};
    // In a brake zone the opponents creep, so checkpoints come closer there: the next one must be
    // reached well within the 9 s after which a racer that touched none is put back.
    const std::vector<std::pair<float, float>> zones = brakeZoneSpans();
    const auto inZone = [&](float d) {
        return std::any_of(zones.begin(), zones.end(), [&](const auto& z) {
            const float x = std::fmod(d - z.first + 2 * length, length);
            return x <= z.second - z.first;
        });
    };
    const auto reach = [&](float from, float limit) {
        float gap = shortest;
        for (float g = shortest + 2.0f; g <= limit && chordDeviation(from, from + g) <= allowed; g += 2.0f) {
            if (g > kZoneGap && (inZone(from + g) || inZone(from + 0.5f * g))) break;
            gap = g;
        }
        return gap;
    };
    const float end = first + length;
    while (out.size() < 4096) {
        const float back = out.back();
        // The last gap closes the loop over the finish and the grid, which stay clear of
        // checkpoints, back to the first one; it obeys the same rule.
        if (end - back <= longest && chordDeviation(back, end) <= allowed) break;
        const float next = std::min(back + reach(back, longest), length - 1.0f);
        if (next <= back) break;
        out.push_back(next);
    }
    return out;
}

float TrackBuilder::gridFront() const { return 14.0f + 6.0f * static_cast<float>(desc.spawnSlots - 1); }

void TrackBuilder::buildVolumes() {
    const float length = line.length();
    const float half = desc.width * 0.5f;

    SceneObject& waypoints = ensurePart("Waypoints");
    const std::vector<float> checkpoints = checkpointDistances();
    for (size_t k = 0; k < checkpoints.size(); ++k)
        placeVolume(waypoints, "Checkpoint " + std::to_string(k), "checkpoints", checkpoints[k], 0,
                    Vec3(half + 3, 5, kCheckpointDepth * 0.5f));

    SceneObject& finishObject = ensurePart("Finish");
    {
        const CentreLineSample s = line.at(0);
        finishObject.transform().setPosition(s.position + kUp * 2.0f);
        finishObject.setLayer(kVolumeLayer);
        auto* volume = finishObject.getComponent<RaceVolume>();
        if (!volume) volume = finishObject.addComponent<RaceVolume>();
        volume->shape = VolumeShape::Cylinder;
        volume->radius = half + 2;
        volume->height = 10;
        // A sphere on the line: turning the finish about the vertical leaves it where it was.
        auto* trigger = finishObject.getComponent<SphereCollider>();
        if (!trigger) trigger = finishObject.addComponent<SphereCollider>();
        trigger->radius = half + 3;
        trigger->setIsTrigger(true);
    }

    SceneObject& slots = ensurePart("SpawnPoints");
    for (int k = 0; k < desc.spawnSlots; ++k) {
        // A staggered grid of two columns just past the line, slot 0 at the front.
        const CentreLineSample s = line.at(gridFront() - 6.0f * static_cast<float>(k));
        const Vec3 flatRight = glm::normalize(glm::cross(kUp, s.tangent));
        SceneObject& slot = engine().createObject("Slot " + std::to_string(k), &slots);
        slot.transform().setPositionAndRotation(s.position + flatRight * (k % 2 == 0 ? -0.25f : 0.25f) * desc.width,
                                                lookRotation(s.tangent, kUp));
    }

    SceneObject& obstacleSet = ensurePart("Obstacles");
    for (int k = 0; k < desc.obstacles; ++k) {
        const float d = (static_cast<float>(k) + 0.75f) * length / static_cast<float>(std::max(1, desc.obstacles));
        const float side = (k % 2 == 0 ? -1.0f : 1.0f) * half * 0.45f;
        SceneObject& o = placeVolume(obstacleSet, "Obstacle " + std::to_string(k), "obstacles", d, side,
                                     Vec3(1.2f, 1.0f, 1.2f));
        // Obstacles are solid: they are not among the volumes racers count.
        if (auto* volume = o.getComponent<RaceVolume>()) volume->setEnabled(false);
        if (auto* box = o.getComponent<BoxCollider>()) box->setIsTrigger(false);
        o.setLayer(kGroundLayer);
        auto* look = o.addComponent<MeshRenderer>();
        look->setMesh(meshgen::box(Vec3(2.4f, 2.0f, 2.4f)));
        look->setColor(Color{0.95f, 0.45f, 0.05f, 1});
        auto* block = o.addComponent<NavMeshSource>();
        block->shape = NavSourceShape::Box;
        block->size = Vec3(2.4f, 2.0f, 2.4f);
        block->walkable = false;
    }

    SceneObject& resets = ensurePart("ResetPoints");
    for (int k = 0; k < desc.resetPoints; ++k) {
        const float d = (static_cast<float>(k) + 0.25f) * length / static_cast<float>(std::max(1, desc.resetPoints));
        placeVolume(resets, "Reset " + std::to_string(k), "ResetPoint", d, 0, Vec3(half + 3, 5, 3));
    }

    // AI zones: brake into every sharp bend, nitro on the long straights.
    SceneObject& brakes = ensurePart("BrakeZones");
    int brakeCount = 0;
    for (const auto& [from, to] : brakeZoneSpans()) {
        // The road bends, so a zone is a chain of short, overlapping boxes; the racer stays in
        // the zone from the first to the last.
        for (float d = from; d < to; d += kBrakeLink) {
            placeVolume(brakes, "Brake " + std::to_string(brakeCount++), "brake", d + 0.5f * kBrakeLink, 0,
                        Vec3(half + 3, 5, 0.5f * kBrakeLink + 1.0f));
        }
    }
    SceneObject& nitro = ensurePart("NitroZones");
    float straight = 0;
    int nitroCount = 0;
    for (float d = 0; d < length; d += 10.0f) {
        straight = line.curvatureAhead(d, 10.0f) < 0.002f ? straight + 10.0f : 0.0f;
        if (straight >= 200.0f) {
            placeVolume(nitro, "Nitro " + std::to_string(nitroCount++), "Nitro", d - 150.0f, 0, Vec3(half, 5, 20));
            straight = -1e9f;  // one zone per straight
        }
    }
}

std::vector<std::pair<float, float>> TrackBuilder::brakeZoneSpans() const {
    // A bend's zone starts early enough for its two seconds of braking to end near the bend's
    // entry and runs on into the bend, so the opponent creeps round instead of speeding up in it.
    std::vector<std::pair<float, float>> spans;
    for (const auto& [from, to] : tightBends()) spans.emplace_back(from - kBrakeApproach, to - kBrakeRelease);
    return spans;
}

std::vector<std::pair<float, float>> TrackBuilder::tightBends() const {
    const float length = line.length();
    const float step = 4.0f;
    std::vector<std::pair<float, float>> runs;
    bool inside = false;
    for (float d = 0; d < length; d += step) {
        const bool tight = line.curvatureAhead(d - 8.0f, 16.0f) > 1.0f / kBrakeRadius;
        if (tight && !inside) runs.emplace_back(d, d + step);
        if (tight) runs.back().second = d + step;
        inside = tight;
    }
    // A bend that runs over the end of the lap is one bend.
    if (runs.size() > 1 && runs.front().first <= 0 && runs.back().second >= length - step) {
        runs.front().first = runs.back().first - length;
        runs.pop_back();
    }
    return runs;
}

}  // namespace ks
