// Wall time of whole headless races, from loading the racing scene to the reported result, as a
// multiple of real time: the 3-lap race (player on autopilot, three opponents) on each of the five
// tracks, and the same race on track 0 with up to fifteen opponents, to see how the cost grows
// with the field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/trigger_detector.h"

namespace {

// Adds `groups` more copies of the opponent group, lined up behind the grid in pairs.
void addOpponents(ks::Engine& engine, int groups) {
    ks::PlayersSpawnManager* setup = ks::PlayersSpawnManager::instance.get();
    if (!setup || !setup->opponents || !setup->player || setup->opponent_templates.empty()) return;
    const ks::Transform& last = setup->opponents->child(setup->opponents->childCount() - 1).transform();
    int row = 0;
    for (int g = 0; g < groups; ++g) {
        ks::SceneObject* extra = engine.instantiate(setup->opponent_templates[0]);
        if (!extra) return;
        for (size_t k = 0; k < extra->childCount(); ++k, ++row) {
            ks::SceneObject& rival = extra->child(k);
            const ks::Vec3 back = -last.forward() * (6.0f * static_cast<float>(row / 2 + 1));
            const ks::Vec3 side = last.right() * (row % 2 == 0 ? 0.0f : 3.5f);
            rival.transform().setPositionAndRotation(last.position() + back + side, last.rotation());
            if (auto* driver = rival.getComponent<ks::OpponentController>()) driver->waypoint_container = setup->waypoints;
            if (auto* detector = rival.getComponent<ks::TriggerDetector>())
                detector->total_laps = setup->opponents->child(0).getComponent<ks::TriggerDetector>()->total_laps;
        }
    }
}

void runRaces(benchmark::State& state, int level, int extraGroups) {
    ks::Log::setEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    int finished = 0, races = 0;
    for (auto _ : state) {
        ks::EngineConfig config;
        config.headless = true;
        config.framesShown = false;
        config.seed = 1 + static_cast<uint64_t>(races);
        ks::Engine engine(config);
        engine.store().setString(ks::keys::vehicleSelection, ks::vehicle_kind::Bike);
        engine.store().setInt(ks::keys::SelectedLevel, level);
        auto& context = engine.service<ks::RunnerContext>();
        context.autopilot = true;
        const auto start = std::chrono::steady_clock::now();
        engine.scenes().loadSceneNow("Gameplay");
        engine.frame(1.0 / 60.0);
        addOpponents(engine, extraGroups);
        while (!context.reportEntries().contains("outcome") && engine.time().gameTime() < 900)
            engine.frame(1.0 / 60.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().gameTime();
        finished += context.reportEntries().contains("outcome") ? 1 : 0;
        ++races;
        engine.shutdown();
    }
    state.counters["realtime_multiple"] = gameSeconds / wallSeconds;
    state.counters["wall_ms_per_game_second"] = 1000.0 * wallSeconds / gameSeconds;
    state.counters["game_seconds_per_race"] = gameSeconds / races;
    state.counters["races_finished"] = finished;
    state.counters["opponents"] = 3 + 3 * extraGroups;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

void BM_WholeRace(benchmark::State& state) {
    // Levels 15..19 are the first three-lap levels on tracks 0..4.
    runRaces(state, 15 + static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_WholeRace)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrowdedRace(benchmark::State& state) {
    runRaces(state, 15, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CrowdedRace)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
