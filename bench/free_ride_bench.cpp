// The free-ride map headless: wall time per game second with the player on the autopilot and
// every roaming rider of the vehicle kind awake, as a multiple of real time; and the bake of the
// map's navigation mesh, fresh and answered from the cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/freeride/free_mode_manager.h"

namespace {

// Runs the gameplay scene headless in free mode with the autopilot on, to time a minute of play
// and the bake of the navigation mesh. Both benchmarks get their engine from freeRide, which fills
// in the store and the autopilot flag before loading the scene, so that code run by the load
// already finds them. The minute benchmark takes a new engine with the next seed for each
// iteration; the bake benchmark keeps one engine and reaches the surface through the mode's
// manager.
std::unique_ptr<ks::Engine> freeRide(bool atv, uint64_t seed) {
    ks::EngineConfig config;
    config.headless = true;
    config.framesShown = false;
    config.seed = seed;
    auto engine = std::make_unique<ks::Engine>(config);
    engine->store().setString(ks::keys::vehicleSelection, atv ? ks::vehicle_kind::Atv : ks::vehicle_kind::Bike);
    engine->store().setInt(ks::keys::FreeMode, 1);
    engine->service<ks::RunnerContext>().autopilot = true;
    engine->scenes().loadSceneNow("Gameplay");
    return engine;
}

// A rider switched off itself, or under a parent that is, doesn't count.
int awakeRiders(ks::Engine& engine) {
    int awake = 0;
    for (ks::SceneObject* rider : engine.findAllWithTag("AI_freemode")) awake += rider->activeInHierarchy() ? 1 : 0;
    return awake;
}

void BM_FreeRideMinute(benchmark::State& state) {
    ks::Log::setEcho(false);
    const bool atv = state.range(0) == 1;
    double gameSeconds = 0, wallSeconds = 0;
    int riders = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        // The clock starts before the engine is built, so loading the scene counts towards the
        // wall time.
        const auto start = std::chrono::steady_clock::now();
        auto engine = freeRide(atv, seed++);
        while (engine->time().gameTime() < 60) engine->frame(1.0 / 60.0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Adds the clock's reading, not a flat 60, because the last frame can step past the
        // minute.
        gameSeconds += engine->time().gameTime();
        // Overwritten each time, so the counter shows the last iteration's riders; it has to be
        // read before the shutdown.
        riders = awakeRiders(*engine);
        engine->shutdown();
    }
    // With 180 game seconds played in 9 s of wall time, this gives 20 and the next counter 50 ms.
    state.counters["realtime_multiple"] = gameSeconds / wallSeconds;
    state.counters["wall_ms_per_game_second"] = 1000.0 * wallSeconds / gameSeconds;
    state.counters["roaming_riders"] = riders;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_FreeRideMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The map's bake from its collected geometry, then the surface's own bake twice: the second is
// answered from the cache.
void BM_FreeRideMapBake(benchmark::State& state) {
    ks::Log::setEcho(false);
    auto engine = freeRide(false, 1);
    engine->frame(1.0 / 60.0);
    ks::NavMeshSurface* surface = nullptr;
    if (ks::FreeModeManager* manager = ks::FreeModeManager::instance.get())
        if (manager->FreeModeEnvironment) surface = manager->FreeModeEnvironment->getComponent<ks::NavMeshSurface>();
    if (!surface) {
        state.SkipWithError("no navigation surface on the free-ride map");
        return;
    }
    // Collected once ahead of the loop, so the iterations time only the build.
    const ks::NavGeometry geometry = surface->collectGeometry();
    ks::NavBakeStatistics stats;
    for (auto _ : state) {
        ks::NavMeshPtr mesh = ks::NavMeshBuilder::build(geometry, surface->settings(), 0, &stats);
        if (!mesh) state.SkipWithError("no mesh");
        benchmark::DoNotOptimize(mesh);
    }
    // Timed by hand because it runs after the benchmark loop, whose timing doesn't cover it.
    const auto cachedStart = std::chrono::steady_clock::now();
    surface->bake();
    state.counters["cached_bake_ms"] =
        1000.0 * std::chrono::duration<double>(std::chrono::steady_clock::now() - cachedStart).count();
    // The time above is that of a cached answer only when this is 1.
    state.counters["answered_from_cache"] = surface->lastBakeFromCache() ? 1 : 0;
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["polygons"] = stats.polygons;
    engine->shutdown();
}
// Real time also counts work done off the main thread, which the default CPU time would miss.
BENCHMARK(BM_FreeRideMapBake)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
