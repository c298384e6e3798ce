// Frame rate of a race-like scene at 1280x720: a 5 km road loop with kerbs, hilly terrain, four
// motorcycles with riders and dust, 200 roadside props, a minimap camera and a 50-quad HUD.
// "Software" draws every frame with Mesa off screen (llvmpipe, glFinish each frame); "Headless"
// runs the same engine frames without GL. "RaceStart" draws the game's own racing scene on the
// start straight with every racer in sight, at each quality level (0 low, 1 medium, 2 high).
// Set KS_RENDER_BENCH_SCREENSHOT=file.png to also write one frame of the synthetic scene, and
// KS_RENDER_BENCH_RACE_SCREENSHOT=file.png one of the racing scene.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/platform/image_encode.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/road.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/meshgen/terrain.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "engine/render/render_quality.h"
#include "engine/render/window.h"
#include "game/foundation/settings_keys.h"

namespace {

using namespace ks;

// What advance() needs to move the scene. The pointers refer to objects the engine created and
// nothing here frees them, so a RaceScene must not be used after its Engine is gone.
struct RaceScene {
    std::vector<meshgen::RoadFrame> frames;
    std::vector<SceneObject*> vehicles;
    Camera* chase = nullptr;
    Camera* minimap = nullptr;
    // Metres driven since the start. It grows without wrapping; advance() takes the remainder by
    // the road's length when it looks up a place.
    float lap = 0;
};

// Position and angles are local to the parent. The mesh is taken by value, so callers move theirs
// in, and the renderer comes back so that a caller can still change its material, as the road
// chunks do.
MeshRenderer& addRenderer(Engine& engine, const std::string& name, SceneObject* parent, MeshData mesh,
                          const Color& color, const Vec3& position, const Vec3& euler = Vec3(0)) {
    SceneObject& object = engine.createObject(name, parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalEulerAngles(euler);
    auto* renderer = object.addComponent<MeshRenderer>();
    renderer->setMesh(std::move(mesh));
    renderer->material().color = color;
    return *renderer;
}

// Builds a bike whose origin lies on the ground between the wheels, facing +Z, so advance() can
// put a road frame's position and direction straight on it.
SceneObject& addMotorcycle(Engine& engine, int index, const Color& paint) {
    SceneObject& bike = engine.createObject("Bike" + std::to_string(index));
    const Color black{0.12f, 0.12f, 0.14f, 1}, skin{0.93f, 0.75f, 0.6f, 1}, suit{0.15f, 0.2f, 0.35f, 1};
    // One mesh for the bike body, one for the wheels, one for the rider: three draws a bike.
    MeshData body = meshgen::transformed(meshgen::box({0.35f, 0.35f, 1.3f}, paint), {0, 0.75f, 0});
    meshgen::append(body, meshgen::transformed(meshgen::box({0.3f, 0.2f, 0.6f}, black), {0, 0.98f, -0.2f}));
    meshgen::append(body, meshgen::transformed(meshgen::box({0.5f, 0.2f, 0.35f}, paint), {0, 1.0f, 0.55f}, quatFromEuler({-25, 0, 0})));
    // The cylinder stands along Y, as the tree trunk below uses it, so 90 degrees about Z turns it
    // into a wheel with its axle along X. Its centre is one radius (0.33) up, which puts the
    // tyre's lowest point at height 0.
    MeshData wheels = meshgen::transformed(meshgen::cylinder(0.33f, 0.16f, 14, black), {0, 0.33f, 0.62f}, quatFromEuler({0, 0, 90}));
    meshgen::append(wheels, meshgen::transformed(meshgen::cylinder(0.33f, 0.18f, 14, black), {0, 0.33f, -0.62f}, quatFromEuler({0, 0, 90})));
    MeshData rider = meshgen::transformed(meshgen::capsule(0.2f, 0.8f, 10, 6, suit), {0, 1.35f, -0.1f}, quatFromEuler({25, 0, 0}));
    meshgen::append(rider, meshgen::transformed(meshgen::sphere(0.17f, 10, 6, paint), {0, 1.85f, 0.1f}));
    meshgen::append(rider, meshgen::transformed(meshgen::capsule(0.07f, 0.6f, 6, 4, skin), {0.22f, 1.4f, 0.25f}, quatFromEuler({70, 0, 0})));
    meshgen::append(rider, meshgen::transformed(meshgen::capsule(0.07f, 0.6f, 6, 4, skin), {-0.22f, 1.4f, 0.25f}, quatFromEuler({70, 0, 0})));
    addRenderer(engine, "Body", &bike, std::move(body), {1, 1, 1, 1}, {});
    addRenderer(engine, "Wheels", &bike, std::move(wheels), {1, 1, 1, 1}, {});
    addRenderer(engine, "Rider", &bike, std::move(rider), {1, 1, 1, 1}, {});
    // A little longer than the bike: the wheels reach 0.62 + 0.33 = 0.95 m each way, 1.9 m in
    // total.
    bike.addComponent<BlobShadow>()->size = {0.9f, 2.2f};
    SceneObject& dust = engine.createObject("Dust", &bike);
    dust.transform().setLocalPosition({0, 0.2f, -0.8f});
    // Yaw 180 points the jet backwards and pitch -30 tilts it up, the opposite sense to the
    // minimap camera's +90, which looks down.
    dust.transform().setLocalEulerAngles({-30, 180, 0});
    auto* particles = dust.addComponent<ParticleSystem>();
    // With a lifetime of 1.2 s, 40 a second settles at about 48 live particles a bike, some 190
    // for the four. That takes about 72 frames to build up, so the earliest timed frames draw
    // fewer.
    particles->emissionRate = 40;
    particles->lifetime = 1.2f;
    particles->speed = 2;
    particles->spreadAngle = 35;
    particles->startSize = 0.4f;
    particles->endSize = 1.6f;
    particles->startColor = {0.75f, 0.68f, 0.55f, 0.55f};
    // Alpha falls to 0 by the end of the lifetime, so a particle fades out instead of vanishing at
    // full size.
    particles->endColor = {0.8f, 0.75f, 0.65f, 0};
    particles->gravity = -0.05f;
    return bike;
}

// Fills the overlay layer once, while the scene is built; the frame loops don't touch it again.
// Coordinates are pixels from the top left of a 1280x720 screen, the size the render benchmark
// gives the overlay.
void addHud(Engine& engine) {
    auto& list = engine.service<OverlayQueue>().layer(10);
    list.clear();
    auto picture = builtinTexture("builtin:checker");
    // A null image gives a plain coloured rectangle; a real one is stretched whole over the
    // rectangle, as the texture coordinates run from 0 to 1.
    auto rect = [&](const ImagePtr& image, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        list.addRect(image, x, y, w, h, 0, 0, 1, 1, r, g, b, a);
    };
    // Top bar: position, lap, time boxes.
    for (int i = 0; i < 3; ++i) rect(nullptr, 20.f + static_cast<float>(i) * 190.f, 16, 170, 56, 20, 24, 36, 190);
    for (int i = 0; i < 3; ++i) rect(nullptr, 28.f + static_cast<float>(i) * 190.f, 24, 60, 40, 255, 196, 40, 255);
    // Pause button and minimap frame.
    rect(nullptr, 1196, 16, 64, 64, 20, 24, 36, 190);
    // The two bars sit centred in the 64-pixel button: 1196 + 20 = 1216 for the first, and the
    // second ends at 1240, again 20 from the right edge at 1260.
    rect(nullptr, 1216, 28, 8, 40, 255, 255, 255, 255);
    rect(nullptr, 1232, 28, 8, 40, 255, 255, 255, 255);
    // Speedometer: a ring of 24 ticks and a needle-like bar.
    for (int i = 0; i < 24; ++i) {
        // The angles run from 3.4 to 3.4 + 23 * 0.12 = 6.16 radians. Screen y grows downwards and
        // the sine is negative over that range, so the ticks arch over the top, from about (1023,
        // 577) to (1199, 589).
        const float a = 3.4f + static_cast<float>(i) * 0.12f;
        rect(nullptr, 1110.f + 90.f * std::cos(a), 600.f + 90.f * std::sin(a), 10, 10, 255, 255, 255, 230);
    }
    rect(nullptr, 1050, 610, 120, 70, 20, 24, 36, 200);
    // Controls: throttle, brake, left, right, nitro, plus a textured panel.
    const float buttons[5][2] = {{40, 560}, {170, 560}, {940, 560}, {1010, 470}, {860, 470}};
    for (const auto& b : buttons) {
        // A faint 110-pixel square with a stronger 50-pixel one inset by 30 on each side (30 + 50
        // + 30 = 110).
        rect(nullptr, b[0], b[1], 110, 110, 255, 255, 255, 70);
        rect(nullptr, b[0] + 30, b[1] + 30, 50, 50, 255, 255, 255, 200);
    }
    rect(picture, 540, 20, 200, 40, 255, 255, 255, 120);
    rect(nullptr, 560, 640, 160, 16, 20, 24, 36, 200);
    // The fill is inset by 2 pixels, which leaves 156 of the 160 for a full bar; 100 shows it
    // about 64% full.
    rect(nullptr, 562, 642, 100, 12, 60, 200, 255, 255);
}

// Builds the same scene for the software and the headless benchmark, so their times can be
// compared. The order matters: the road frames come first, then the terrain is shaped to them, and
// the props stand on the shaped terrain.
RaceScene buildRaceScene(Engine& engine) {
    RaceScene scene;
    SceneObject& world = engine.createObject("World");
    auto* settings = world.addComponent<RenderSettings>();
    settings->fogStart = 150;
    // Fog is complete at 700 m, nearer than the chase camera's far clip of 900, so scenery has
    // faded out before the clip plane could cut it off.
    settings->fogEnd = 700;
    SceneObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<DirectionalLight>()->intensity = 1.0f;

    // A 5 km loop with rolling elevation and a few wiggles.
    meshgen::RoadSpec road;
    road.closed = true;
    road.width = 12;
    road.spacing = 3;
    road.kerbWidth = 0.8f;
    road.kerbLength = 3;
    road.textureLength = 12;
    const int points = 24;
    for (int i = 0; i < points; ++i) {
        // One point every 15 degrees. The loop stops before i = 24, which would repeat point 0,
        // because road.closed joins the ends.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
        // The waves use whole multiples of the angle, so the loop meets itself without a jump. The
        // radius stays within 780 +/- 130, at most 910, which keeps the road and its props inside
        // the terrain's edge at 1024. For i = 0 it is 780 + 0 + 40 = 820.
        const float radius = 780 + 90 * std::sin(3 * a) + 40 * std::cos(5 * a);
        road.controlPoints.push_back({radius * std::sin(a), 6 + 5 * std::sin(2 * a) + 3 * std::cos(7 * a), radius * std::cos(a)});
        // One banking value goes with each control point. It follows the same sin(3a) as the
        // larger wave of the radius.
        road.banking.push_back(4 * std::sin(3 * a));
    }
    scene.frames = meshgen::sampleRoad(road);
    SceneObject& roadRoot = engine.createObject("Road");
    int chunkIndex = 0;
    // A renderer for each chunk lets the parts of the loop out of view be culled separately.
    for (auto& chunk : meshgen::buildRoadChunks(road, 100)) {
        auto& r = addRenderer(engine, "Chunk" + std::to_string(chunkIndex++), &roadRoot, std::move(chunk), {1, 1, 1, 1}, {});
        r.sharedMaterial()->textureAsset.name = "builtin:road";
    }

    // Terrain in 8 x 8 tiles so the far ones can be culled.
    meshgen::TerrainSpec terrain;
    // 128 cells of 16 m make 2048 m a side, and the origin at -1024 centres them on the loop.
    // Heights belong to cell corners, so a row has 129 of them.
    terrain.columns = terrain.rows = 128;
    terrain.cellSize = 16;
    terrain.origin = {-1024, 0, -1024};
    meshgen::fillHills(terrain, 26, 420, 3);
    // The level strip reaches 6 + 0.8 + 1 = 7.8 m from the centre line: half the road, the kerb
    // and a metre to spare. This has to happen before the tiles copy the heights and before the
    // props look theirs up.
    meshgen::flattenUnderRoad(terrain, scene.frames, road.width * 0.5f + road.kerbWidth + 1, 30, 0.15f);
    SceneObject& ground = engine.createObject("Terrain");
    const int tile = 16;
    for (int tz = 0; tz < terrain.rows / tile; ++tz)
        for (int tx = 0; tx < terrain.columns / tile; ++tx) {
            // Copying the whole spec carries over the cell size and other settings; the size,
            // origin and heights are then replaced. The copied heights must be cleared, or the
            // tile's own would be appended after them.
            meshgen::TerrainSpec part = terrain;
            part.columns = part.rows = tile;
            part.origin = terrain.origin + Vec3(static_cast<float>(tx * tile) * terrain.cellSize, 0,
                                                static_cast<float>(tz * tile) * terrain.cellSize);
            part.heights.clear();
            // A tile of 16 cells needs 17 x 17 corners, so neighbours share their border: x = 16
            // of tile 0 and x = 0 of tile 1 both read index 16 of the row, and no gap opens
            // between them. The stride of 129 is terrain.columns + 1 and must change with it.
            for (int z = 0; z <= tile; ++z)
                for (int x = 0; x <= tile; ++x)
                    part.heights.push_back(terrain.heights[static_cast<size_t>(tz * tile + z) * 129 + static_cast<size_t>(tx * tile + x)]);
            addRenderer(engine, "Tile", &ground, meshgen::buildTerrain(part), {1, 1, 1, 1}, {});
        }

    // 200 props along the road: trees, rocks and cones, each one draw.
    SceneObject& props = engine.createObject("Props");
    // The 2 m trunk is centred on its origin, so raising it by 1 puts its foot at 0. The crown's
    // lower sphere starts at 3.2 - 1.6 = 1.6 and so overlaps the trunk's top.
    MeshData tree = meshgen::transformed(meshgen::cylinder(0.25f, 2, 6, {0.45f, 0.3f, 0.18f, 1}), {0, 1, 0});
    meshgen::append(tree, meshgen::transformed(meshgen::sphere(1.6f, 7, 4, {0.22f, 0.55f, 0.25f, 1}), {0, 3.2f, 0}));
    meshgen::append(tree, meshgen::transformed(meshgen::sphere(1.1f, 7, 4, {0.28f, 0.62f, 0.28f, 1}), {0.3f, 4.4f, 0.2f}));
    // The props share three constant meshes: 120 trees, 40 rocks and 40 cones point at them
    // instead of holding copies.
    const MeshDataPtr treeMesh = std::make_shared<const MeshData>(std::move(tree));
    const MeshDataPtr rockMesh = std::make_shared<const MeshData>(meshgen::sphere(1.2f, 6, 3, {0.55f, 0.55f, 0.58f, 1}));
    MeshData cone = meshgen::cylinder(0.2f, 0.7f, 8, {1, 0.45f, 0.1f, 1});
    const MeshDataPtr coneMesh = std::make_shared<const MeshData>(meshgen::transformed(cone, {0, 0.35f, 0}));
    // Rounding down keeps the last index, 199 * step, inside the array. With 1,700 frames, step is
    // 8 and the last prop stands at frame 1592. Fewer than 200 frames would give 0 and put every
    // prop at the start.
    const size_t step = scene.frames.size() / 200;
    for (int i = 0; i < 200; ++i) {
        const auto& f = scene.frames[static_cast<size_t>(i) * step];
        const float side = (i % 2 == 0) ? 1.f : -1.f;
        const int kind = i % 5;
        // Cones stand 7.5 m from the centre line, just past the kerb at 6.8; trees and rocks stand
        // 12 to 18 m out. For i = 8, a rock, it is 6 + 6 + 1 = 13.
        const float offset = kind == 4 ? road.width * 0.5f + 1.5f : road.width * 0.5f + 6.f + static_cast<float>(i % 7);
        Vec3 position = f.position + f.right * side * offset;
        // The sideways step follows the banked road, so its height is replaced by the ground's at
        // that spot.
        position.y = meshgen::terrainHeight(terrain, position.x, position.z);
        SceneObject& prop = engine.createObject("Prop", &props);
        prop.transform().setPosition(position);
        // Varied yet repeatable headings: 37 and 360 share no factor, so the 200 props get 200
        // different angles. For i = 10 it is 370 % 360 = 10.
        prop.transform().setEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        if (kind == 3) prop.transform().setLocalScale(Vec3(0.6f + static_cast<float>(i % 3) * 0.3f));
        auto* renderer = prop.addComponent<MeshRenderer>();
        renderer->setMesh(kind == 4 ? coneMesh : kind == 3 ? rockMesh : treeMesh);
    }

    const Color paints[4] = {{0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.4f, 0.9f, 1}, {0.95f, 0.75f, 0.1f, 1}, {0.2f, 0.75f, 0.3f, 1}};
    for (int i = 0; i < 4; ++i) scene.vehicles.push_back(&addMotorcycle(engine, i, paints[i]));

    SceneObject& cameraObject = engine.createObject("MainCamera");
    scene.chase = cameraObject.addComponent<Camera>();
    scene.chase->fieldOfView = 55;
    scene.chase->farClip = 900;
    SceneObject& minimap = engine.createObject("MinimapCamera");
    // advance() moves this camera but doesn't turn it, so the map keeps its orientation while the
    // bikes go round.
    minimap.transform().setEulerAngles({90, 0, 0});
    auto* mapCamera = minimap.addComponent<Camera>();
    scene.minimap = mapCamera;
    mapCamera->projection = Projection::Orthographic;
    mapCamera->orthographicSize = 60;
    // A square on a 1280x720 picture: 0.18 * 1280 and 0.32 * 720 are both 230.4 pixels.
    mapCamera->viewport = {0.8f, 0.62f, 0.18f, 0.32f};
    mapCamera->depth = 1;
    mapCamera->clearFlags = ClearFlags::SolidColor;
    mapCamera->clearColor = {0.2f, 0.3f, 0.25f, 1};
    mapCamera->farClip = 400;
    addHud(engine);
    return scene;
}

// Moves the pack along the road and puts the chase camera behind the leader.
void advance(RaceScene& scene, float seconds) {
    // At 1/60 s a frame the pack moves 0.5 m.
    scene.lap += seconds * 30.f;  // 30 m/s
    const float length = scene.frames.back().distance;
    auto frameAt = [&](float distance) -> const meshgen::RoadFrame& {
        // The distance must not be negative, since the index below is unsigned. The 200 m head
        // start ensures that: the last of the four bikes starts at 200 - 27 = 173 m.
        distance = std::fmod(distance, length);
        const float spacing = length / static_cast<float>(scene.frames.size() - 1);
        // Takes the frame at or before the distance, without blending, so a bike moves from frame
        // to frame. At 3 m spacing, 200 m gives index 66, the frame at 198 m. The minimum guards
        // against rounding up past the end.
        return scene.frames[std::min(static_cast<size_t>(distance / spacing), scene.frames.size() - 1)];
    };
    for (size_t i = 0; i < scene.vehicles.size(); ++i) {
        const float lane = (i % 2 == 0 ? -2.f : 2.f);
        const auto& f = frameAt(scene.lap + 200.f - static_cast<float>(i) * 9.f);
        scene.vehicles[i]->transform().setPositionAndRotation(f.position + f.right * lane, lookRotation(f.forward, f.up));
    }
    // The last bike in the list is the rearmost, 27 m behind the first, so a camera behind it has
    // the other three ahead in view. It must be read after the loop above has moved it.
    const auto& leader = scene.vehicles.back()->transform();
    const Vec3 eye = leader.position() - leader.forward() * 6.5f + Vec3(0, 2.6f, 0);
    // The camera aims at a point 8 m ahead of the bike and 0.8 m up. On a level road that is 14.5
    // m forward and 1.8 m down from the eye, a pitch of about 7 degrees.
    scene.chase->transform().setPositionAndRotation(eye, lookRotation(leader.position() + leader.forward() * 8.f + Vec3(0, 0.8f, 0) - eye));
    scene.minimap->transform().setPosition(leader.position() + Vec3(0, 150, 0));
}

// A 1280x720 colour and depth framebuffer to draw the timed frames into.
struct OffscreenTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    // Needs a current GL context, as does the destructor, and leaves its framebuffer bound. The
    // storage size must match the 1280x720 passed to drawFrame.
    OffscreenTarget() {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1280, 720);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    ~OffscreenTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }
    // A copy would hold the same GL names, and both destructors would delete them.
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
};

// The frame rate and the last frame's costs, as the benchmark's counters.
// CPU seconds the whole process (the rasteriser's threads too) has spent so far.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart, so no carry is needed: 2 s 900000 us of user time
    // and 0 s 300000 us of system time give 2 + 1.2 = 3.2.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The work a frame costs on all threads: on a machine shared with other jobs the frame rate
// swings with their load, this much less.
void reportWork(benchmark::State& state, double cpuSecondsAtStart) {
    // At least 1, so that a run without iterations doesn't divide by zero.
    const double frames = std::max(static_cast<double>(state.iterations()), 1.0);
    // May exceed the wall time of a frame when several threads draw: 12 CPU seconds over 300
    // frames is 40 ms a frame, however long the frames lasted.
    state.counters["cpuMsPerFrame"] = (processCpuSeconds() - cpuSecondsAtStart) * 1000.0 / frames;
}

// The library divides the fps counter by the measured time, so 300 iterations in 5 s report 60.
// The other counters describe the single frame in stats, not an average.
void reportFrames(benchmark::State& state, const RenderStats& stats) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["culled"] = stats.renderersCulled;
    state.counters["shadowCasters"] = stats.shadowCasters;
    state.counters["particles"] = stats.particles;
}

// Writes one frame of the scene to the picture named by the environment variable, if set.
void screenshotIfAsked(RenderService& service, const char* variable) {
    const char* file = std::getenv(variable);
    if (!file) return;
    // Uses a renderer of its own, because the benchmark's has been destroyed by the time this
    // runs. The GL context must still be open.
    GlRenderer renderer;
    std::vector<uint8_t> pixels;
    if (renderer.drawToPixels(service, 1280, 720, pixels)) writePngFile(file, 1280, 720, pixels);
}

std::unique_ptr<Engine> makeEngine() {
    EngineConfig config;
    config.headless = true;
    return std::make_unique<Engine>(config);
}

void BM_SoftwareRenderFrame(benchmark::State& state) {
    tuneAllocatorForRendering();
    LogCapture quiet;
    // Declared before the engine, the renderer and the target, so it is destroyed after them and
    // their GL objects can still be released.
    OffscreenContext context;
    if (!context.open()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto engine = makeEngine();
    RaceScene scene = buildRaceScene(*engine);
    auto& service = engine->service<RenderService>();
    auto& overlay = engine->service<OverlayQueue>();
    overlay.screenWidth = 1280;
    overlay.screenHeight = 720;
    {
        GlRenderer renderer;
        if (!renderer.valid()) {
            state.SkipWithError("renderer did not start");
            return;
        }
        OffscreenTarget target;
        const GLuint framebuffer = target.framebuffer;
        // Warm-up: uploads happen once, before the timed frames.
        advance(scene, 1.f / 60.f);
        engine->frame(1.0 / 60.0);
        renderer.drawFrame(service, 1280, 720, framebuffer);
        // Waits for the warm-up's uploads and drawing, so that they count neither in the first
        // timed frame nor in the CPU time, whose start is read below.
        glFinish();
        RenderStats stats;
        const double cpuAtStart = processCpuSeconds();
        for (auto _ : state) {
            advance(scene, 1.f / 60.f);
            engine->frame(1.0 / 60.0);
            stats = renderer.drawFrame(service, 1280, 720, framebuffer);
            // GL calls may return before the picture is drawn; without this wait the loop would
            // partly time the queueing of commands.
            glFinish();
        }
        reportWork(state, cpuAtStart);
        reportFrames(state, stats);
    }
    screenshotIfAsked(service, "KS_RENDER_BENCH_SCREENSHOT");
}
// Real time, because the rasteriser works on other threads and the main thread's CPU time would
// miss their share.
BENCHMARK(BM_SoftwareRenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3)->UseRealTime();

// The game's racing scene at a level just after the start, the chase camera behind the player
// with the opponents ahead; the race runs on between frames, as it does in play.
void raceFrames(benchmark::State& state, int level, int quality, const char* screenshotVariable) {
    tuneAllocatorForRendering();
    LogCapture quiet;
    OffscreenContext context;
    if (!context.open()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    EngineConfig config;
    config.headless = true;
    config.seed = 1;
    Engine engine(config);
    // The vehicle, level, quality and autopilot are set before the scene loads, so that it starts
    // with them.
    engine.store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    engine.store().setInt(keys::SelectedLevel, level);
    engine.store().setInt(std::string(kGraphicsQualityKey), quality);
    engine.service<RunnerContext>().autopilot = true;
    engine.scenes().loadSceneNow("Gameplay");
    // Past the intro and the countdown: the race has just started and the field is together.
    for (int frame = 0; frame < 60 * 14; ++frame) engine.frame(1.0 / 60.0);
    auto& service = engine.service<RenderService>();
    auto& overlay = engine.service<OverlayQueue>();
    overlay.screenWidth = 1280;
    overlay.screenHeight = 720;
    {
        GlRenderer renderer;
        if (!renderer.valid()) {
            state.SkipWithError("renderer did not start");
            return;
        }
        OffscreenTarget target;
        renderer.drawFrame(service, 1280, 720, target.framebuffer);
        glFinish();
        RenderStats stats;
        const double cpuAtStart = processCpuSeconds();
        for (auto _ : state) {
            // No advance() here: the game moves its own racers and camera.
            engine.frame(1.0 / 60.0);
            stats = renderer.drawFrame(service, 1280, 720, target.framebuffer);
            glFinish();
        }
        reportWork(state, cpuAtStart);
        reportFrames(state, stats);
    }
    // Has to come before the shutdown below, as it draws from the engine's render service.
    screenshotIfAsked(service, screenshotVariable);
    engine.shutdown();
}

// Track 0 at level 16 (dusk, clear), at each quality level.
void BM_RaceStartFrame(benchmark::State& state) {
    raceFrames(state, 15, static_cast<int>(state.range(0)), "KS_RENDER_BENCH_RACE_SCREENSHOT");
}
BENCHMARK(BM_RaceStartFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3)->UseRealTime();

// The level's light and weather at high quality: level 1 (track 0, day, clear) against level 11
// (track 0, night, rain: the streaks are a few thousand more sprites).
void BM_RaceWeatherFrame(benchmark::State& state) {
    raceFrames(state, static_cast<int>(state.range(0)), 2, "KS_RENDER_BENCH_WEATHER_SCREENSHOT");
}
// The stored level counts from 0, so arguments 0 and 10 are levels 1 and 11.
BENCHMARK(BM_RaceWeatherFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3)->UseRealTime();

// Steps the synthetic scene as the software benchmark does, but with no GL context or renderer, so
// the difference between the two is roughly the cost of drawing. Without RenderStats it reports
// just the frame rate.
void BM_HeadlessFrame(benchmark::State& state) {
    LogCapture quiet;
    auto engine = makeEngine();
    RaceScene scene = buildRaceScene(*engine);
    for (auto _ : state) {
        advance(scene, 1.f / 60.f);
        engine->frame(1.0 / 60.0);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
