// Navigation: bake time of the largest track (a 5 km closed road, 12 m wide, with 100 m of
// terrain on each side) and the cost of 16 agents driving along it, per 60 Hz frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/navigation.h"

namespace {

using ks::Vec3;

constexpr float kTrackLength = 5000;
constexpr float kRoadHalfWidth = 6;
constexpr float kTerrainWidth = 100;
constexpr float kSampleSpacing = 2;

// The centre line: a wobbly closed loop scaled to the track length, with rolling hills.
struct Track {
    std::vector<Vec3> centre;   // one point every kSampleSpacing metres
    std::vector<Vec3> across;   // unit vector to the right of the driving direction
};

Vec3 loopPoint(float t, float radius) {
    const float a = t * 2 * float(M_PI);
    const float r = radius * (1 + 0.22f * std::sin(3 * a) + 0.08f * std::cos(5 * a));
    const float height = 12 * std::sin(2 * a) + 4 * std::sin(7 * a);
    return Vec3(r * std::cos(a), height, r * std::sin(a));
}

Track makeTrack() {
    // Find the radius that gives the wanted length, then sample evenly by arc length.
    auto lengthFor = [](float radius) {
        float total = 0;
        Vec3 previous = loopPoint(0, radius);
        for (int i = 1; i <= 20000; ++i) {
            const Vec3 p = loopPoint(i / 20000.0f, radius);
            total += glm::distance(previous, p);
            previous = p;
        }
        return total;
    };
    const float radius = 700 * kTrackLength / lengthFor(700);
    Track track;
    float carried = 0;
    Vec3 previous = loopPoint(0, radius);
    track.centre.push_back(previous);
    for (int i = 1; i <= 200000; ++i) {
        const Vec3 p = loopPoint(i / 200000.0f, radius);
        carried += glm::distance(previous, p);
        previous = p;
        if (carried >= kSampleSpacing) {
            track.centre.push_back(p);
            carried = 0;
        }
    }
    const size_t n = track.centre.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3 ahead = track.centre[(i + 1) % n] - track.centre[(i + n - 1) % n];
        track.across.push_back(glm::normalize(Vec3(ahead.z, 0, -ahead.x)));
    }
    return track;
}

// Road and terrain cross-sections joined into one triangle strip per band.
ks::NavGeometry trackGeometry(const Track& track) {
    std::vector<float> offsets;
    for (float o = -kRoadHalfWidth - kTerrainWidth; o < -kRoadHalfWidth; o += 10) offsets.push_back(o);
    for (float o = -kRoadHalfWidth; o <= kRoadHalfWidth + 0.01f; o += 3) offsets.push_back(o);
    for (float o = kRoadHalfWidth + 10; o <= kRoadHalfWidth + kTerrainWidth + 0.01f; o += 10) offsets.push_back(o);
    auto vertex = [&](size_t sample, float offset) {
        const Vec3& c = track.centre[sample];
        const float outside = std::max(0.0f, std::abs(offset) - kRoadHalfWidth);
        // Terrain drops 0.2 m at the kerb, then rolls up and down away from the road.
        const float terrain = outside > 0 ? -0.2f + outside * 0.06f * std::sin(sample * 0.05f + offset * 0.03f) : 0.0f;
        return c + track.across[sample] * offset + Vec3(0, terrain, 0);
    };
    ks::NavGeometry geometry;
    const size_t n = track.centre.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        for (size_t k = 0; k + 1 < offsets.size(); ++k) {
            const Vec3 a = vertex(i, offsets[k]), b = vertex(i, offsets[k + 1]);
            const Vec3 c = vertex(j, offsets[k]), d = vertex(j, offsets[k + 1]);
            // Wound so that cross(b - a, c - a) points up whichever way the loop turns.
            auto up = [&](const Vec3& p, const Vec3& q, const Vec3& r) {
                if (glm::cross(q - p, r - p).y >= 0)
                    geometry.addTriangle(p, q, r, true);
                else
                    geometry.addTriangle(p, r, q, true);
            };
            up(a, c, d);
            up(a, d, b);
        }
    }
    return geometry;
}

const Track& sharedTrack() {
    static const Track track = makeTrack();
    return track;
}

const ks::NavGeometry& sharedGeometry() {
    static const ks::NavGeometry geometry = trackGeometry(sharedTrack());
    return geometry;
}

ks::NavMeshSettings trackSettings() {
    ks::NavMeshSettings settings;  // the defaults a race scene uses
    return settings;
}

void BM_BakeLargestTrack(benchmark::State& state) {
    ks::LogCapture quiet;
    const ks::NavGeometry& geometry = sharedGeometry();
    ks::NavBakeStatistics stats;
    for (auto _ : state) {
        ks::NavMeshPtr mesh = ks::NavMeshBuilder::build(geometry, trackSettings(), static_cast<int>(state.range(0)), &stats);
        if (!mesh) state.SkipWithError("no mesh");
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["tiles"] = stats.tilesBuilt;
    state.counters["polygons"] = stats.polygons;
}
BENCHMARK(BM_BakeLargestTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Loading the baked track from its cache file, as a scene load does after the first run.
void BM_LoadLargestTrackFromCacheFile(benchmark::State& state) {
    ks::LogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() / ("ks_nav_bench_" + std::to_string(::getpid()));
    ks::NavMeshPtr baked = ks::NavMeshBuilder::build(sharedGeometry(), trackSettings());
    const auto file = ks::navMeshCacheFile(folder, 1);
    ks::writeNavMeshFile(file, 1, *baked);
    for (auto _ : state) {
        ks::NavMeshPtr loaded = ks::readNavMeshFile(file, 1, trackSettings());
        if (!loaded) state.SkipWithError("no mesh");
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_LoadLargestTrackFromCacheFile)->Unit(benchmark::kMillisecond);

// 16 agents spread round the loop, each sent 300 m further along the road whenever it arrives.
void BM_SixteenAgentsPerFrame(benchmark::State& state) {
    ks::LogCapture quiet;
    const int agentCount = static_cast<int>(state.range(0));
    ks::EngineConfig config;
    config.headless = true;
    ks::Engine engine(config);
    ks::Navigation& navigation = engine.service<ks::Navigation>();
    navigation.setActiveMesh(ks::NavMeshBuilder::build(sharedGeometry(), trackSettings()));
    const Track& track = sharedTrack();
    const size_t n = track.centre.size();
    const size_t lead = static_cast<size_t>(300 / kSampleSpacing);
    std::vector<ks::NavMeshAgent*> agents;
    std::vector<size_t> goals;
    for (int i = 0; i < agentCount; ++i) {
        const size_t at = static_cast<size_t>(i) * n / agentCount;
        ks::SceneObject& rider = engine.createObject("Rider" + std::to_string(i));
        rider.transform().setPosition(track.centre[at] + track.across[at] * float(i % 3 - 1) * 3.0f);
        auto* agent = rider.addComponent<ks::NavMeshAgent>();
        agent->speed = 25 + i % 5;
        agent->acceleration = 10;
        agents.push_back(agent);
        goals.push_back((at + lead) % n);
        agent->setDestination(track.centre[goals.back()]);
    }
    engine.runFrames(30);
    std::vector<Vec3> previous;
    for (auto* agent : agents) previous.push_back(agent->transform().position());
    double travelled = 0;
    int frames = 0;
    for (auto _ : state) {
        ++frames;
        engine.frame(1.0 / 60.0);
        for (int i = 0; i < agentCount; ++i)
            if (agents[i]->remainingDistance() < 20) {
                goals[i] = (goals[i] + lead) % n;
                agents[i]->setDestination(track.centre[goals[i]]);
            }
        for (int i = 0; i < agentCount; ++i) {
            const Vec3 now = agents[i]->transform().position();
            travelled += glm::distance(previous[i], now);
            previous[i] = now;
        }
    }
    state.counters["onMesh"] = navigation.activeAgentCount();
    // The agents' mean pace, as a check that they really drive rather than stand.
    if (agentCount > 0 && frames > 0) state.counters["meanSpeed"] = travelled / agentCount / (frames / 60.0);
}
BENCHMARK(BM_SixteenAgentsPerFrame)->Arg(16)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
