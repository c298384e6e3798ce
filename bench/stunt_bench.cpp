// Stunt levels: the wall time of whole headless levels ridden by the autopilot, from loading the
// stunt scene to the result, as a multiple of real time (the first five levels and the busiest,
// level 30, on the bike); and the software-GL frame rate at 1280x720 of the busiest level with
// its spirals, sweepers and falling tiles in view, the bike under way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/gl_context.h"
#include "engine/render/window.h"
#include "game/foundation/settings_keys.h"
#include "offscreen_frames.h"

namespace {

using namespace ks;

constexpr int kBusiestLevel = 29;

void prepareStuntRun(Engine& engine, int level) {
    engine.store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    engine.store().setInt(keys::StuntMode, 1);
    engine.store().setInt(keys::SelectedLevel, level);
    engine.service<RunnerContext>().autopilot = true;
}

void BM_StuntLevelHeadless(benchmark::State& state) {
    Log::setEcho(false);
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        EngineConfig config;
        config.headless = true;
        config.framesShown = false;
        config.seed = 1 + static_cast<uint64_t>(runs);
        Engine engine(config);
        prepareStuntRun(engine, level);
        auto& context = engine.service<RunnerContext>();
        const auto start = std::chrono::steady_clock::now();
        engine.scenes().loadSceneNow("StuntMode");
        while (!context.reportEntries().contains("outcome") && engine.time().gameTime() < 300) engine.frame(1.0 / 60.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().gameTime();
        won += context.reportEntries().value("outcome", "") == "won" ? 1 : 0;
        ++runs;
        engine.shutdown();
    }
    state.counters["realtime_multiple"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_level"] = gameSeconds / runs;
    state.counters["won"] = won;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_StuntLevelHeadless)->DenseRange(0, 4)->Arg(kBusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StuntLevelFrame(benchmark::State& state) {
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
    prepareStuntRun(engine, kBusiestLevel);
    engine.scenes().loadSceneNow("StuntMode");
    // Past the countdown and under way, the first sections in view.
    for (int frame = 0; frame < 60 * 9; ++frame) engine.frame(1.0 / 60.0);
    RenderStats stats;
    if (bench::drawGameFrames(state, engine, stats)) {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["triangles"] = stats.triangles;
        state.counters["draw_calls"] = stats.drawCalls;
    }
    engine.shutdown();
}
BENCHMARK(BM_StuntLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
