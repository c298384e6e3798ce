// Frame cost per component call and scene load time for a scene of 10,000 objects.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"

namespace {

// Measures what a large scene of one small component costs, per frame and at load. sceneOf
// generates the document that both benchmarks use; its objects refer to the component by its
// registered type name and field, so the registration and the JSON have to agree. The frame
// benchmark loads once and repeats frames, while the load benchmark builds a fresh engine for each
// iteration.
class Spinner : public ks::Component {
public:
    void onFrame() override { angle += rate * static_cast<float>(engine().time().deltaTime()); }
    float angle = 0;
    float rate = 90;
};

}  // namespace

KS_REGISTER_COMPONENT(Spinner) { type.field("rate", &Spinner::rate); }

namespace {

nlohmann::json sceneOf(int count) {
    nlohmann::json objects = nlohmann::json::array();
    // Lays the objects out in rows of 100: object 250 lands at x 50, z 2 and gets the rate 30 +
    // 250 % 7 = 35.
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", "Object" + std::to_string(i)},
                           {"position", {i % 100, 0, i / 100}},
                           {"components", {{{"type", "Spinner"}, {"rate", 30 + i % 7}}}}});
    return {{"objects", objects}};
}

ks::EngineConfig config() {
    ks::EngineConfig c;
    c.headless = true;
    return c;
}

void BM_FramePerComponentCall(benchmark::State& state) {
    ks::Engine engine(config());
    const int count = static_cast<int>(state.range(0));
    engine.scenes().loadDocumentNow(sceneOf(count), "scenes/Bench.json");
    // One untimed frame keeps any first-frame work of the new scene out of the figures.
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    // The inverted rate is time divided by calls: a 500 µs frame of 10,000 objects reads as 50 ns,
    // the engine's own frame overhead included.
    state.counters["ns_per_component_call"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponentCall)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneFromJson(benchmark::State& state) {
    const std::string text = sceneOf(static_cast<int>(state.range(0))).dump();
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<ks::Engine>(config());
        state.ResumeTiming();
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(engine->scenes().loadDocumentNow(document, "scenes/Bench.json"));
        state.PauseTiming();
        engine.reset();  // tearing the scene down is not part of loading it
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneFromJson)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
