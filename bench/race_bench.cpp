// Wall time of a whole 3-lap headless race (player on autopilot, three opponents) on each of the
// five tracks, from loading the racing scene to the reported result, as a multiple of real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace {

void BM_WholeRace(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    ks::Log::setEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    int finished = 0, races = 0;
    for (auto _ : state) {
        ks::EngineConfig config;
        config.headless = true;
        config.seed = 1 + static_cast<uint64_t>(races);
        ks::Engine engine(config);
        engine.store().setString(ks::keys::vehicleSelection, ks::vehicle_kind::Bike);
        // Levels 10..14 are the three-lap levels on tracks 0..4.
        engine.store().setInt(ks::keys::SelectedLevel, 10 + track);
        auto& context = engine.service<ks::RunnerContext>();
        context.autopilot = true;
        const auto start = std::chrono::steady_clock::now();
        engine.scenes().loadSceneNow("Gameplay");
        while (!context.reportEntries().contains("outcome") && engine.time().gameTime() < 900)
            engine.frame(1.0 / 60.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().gameTime();
        finished += context.reportEntries().contains("outcome") ? 1 : 0;
        ++races;
        engine.shutdown();
    }
    state.counters["realtime_multiple"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_race"] = gameSeconds / races;
    state.counters["races_finished"] = finished;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_WholeRace)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
