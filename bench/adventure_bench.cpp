// The adventure motorcycle: the cost of one physics frame of the jointed bike with its ragdoll
// rider riding a flat course (the whole engine: controllers, joints, Bullet, write-back,
// contacts), and whole adventure levels on the autopilot from loading the scene to the result,
// as multiples of real time (the target is 200x for a level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/adventure/adventure_autopilot.h"
#include "game/modes/adventure/motorcycle_controller.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

void BM_AdventureBikeFrame(benchmark::State& state) {
    ks::Log::setEcho(false);
    ks::EngineConfig config;
    config.headless = true;
    ks::Engine engine(config);
    engine.scenes().loadDocumentNow(nlohmann::json::parse(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100000, 1, 6]}]},
        {"template": "adventure/AdventureBike", "position": [0, 0.02, 0]}]})"), "scenes/Bench.json");
    engine.runFrames(30, kStep);
    ks::Motorcycle_Controller* bike = ks::Motorcycle_Controller::Instance.get();
    if (!bike) {
        state.SkipWithError("no adventure bike");
        return;
    }
    // Ridden as the headless runner rides it, at a steady pace that never loops the bike over.
    bike->object().addComponent<ks::AdventureAutopilot>();
    for (auto _ : state) engine.frame(kStep);
    state.counters["x_realtime"] = benchmark::Counter(kStep * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["crashed"] = bike->riderHit ? 1 : 0;
}
BENCHMARK(BM_AdventureBikeFrame)->Unit(benchmark::kMicrosecond);

void BM_AdventureLevel(benchmark::State& state) {
    ks::Log::setEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    int completed = 0;
    for (auto _ : state) {
        ks::EngineConfig config;
        config.headless = true;
        config.framesShown = false;
        ks::Engine engine(config);
        engine.store().setString(ks::keys::vehicleSelection, ks::vehicle_kind::Bike);
        engine.store().setInt(ks::keys::SelectedLevel, static_cast<int>(state.range(0)));
        auto& context = engine.service<ks::RunnerContext>();
        context.autopilot = true;
        const auto start = std::chrono::steady_clock::now();
        engine.scenes().loadSceneNow(ks::scenes::AventureMode_H);
        while (!context.reportEntries().contains("outcome") && engine.time().gameTime() < 300) engine.frame(kStep);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.time().gameTime();
        completed += context.reportEntries().value("outcome", "") == "complete" ? 1 : 0;
        engine.shutdown();
    }
    state.counters["realtime_multiple"] = gameSeconds / wallSeconds;
    state.counters["game_seconds_per_level"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["completed"] = completed;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
// Level 6 (5) has the first loop.
BENCHMARK(BM_AdventureLevel)->DenseRange(0, 2)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
