// Physics cost of the jointed kit vehicles: the motocross bike and the sport quad (each a chassis
// with arms, knuckles and wheels on hinges, a rider and a crash checker) driving circles on flat
// ground through the whole engine. "x_realtime" is simulated seconds per wall second on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/vehicles/kit/vehicle_controller.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct KitScene {
    explicit KitScene(const std::vector<std::string>& templates) {
        ks::EngineConfig config;
        config.headless = true;
        engine = std::make_unique<ks::Engine>(config);
        ks::SceneObject& ground = engine->createObject("Ground");
        ground.transform().setPosition(ks::Vec3(0, -0.5f, 0));
        ground.addComponent<ks::BoxCollider>()->size = ks::Vec3(1000, 1, 1000);
        float x = 0;
        for (const std::string& name : templates) {
            ks::SceneObject* vehicle = engine->instantiate(ks::TemplateRef{"kit/" + name}, ks::Vec3(x, 0.02f, 0), ks::Quat(1, 0, 0, 0));
            x += 8;
            if (!vehicle) continue;
            if (auto* controller = vehicle->getComponent<ks::kit::VehicleController>()) {
                controller->GasDown();
                controller->RightDown();
            }
        }
        engine->runFrames(120, kStep);  // settle and get going
    }
    std::unique_ptr<ks::Engine> engine;
};

void BM_KitVehicles(benchmark::State& state, std::vector<std::string> templates) {
    ks::LogCapture quiet(true);
    KitScene scene(templates);
    for (auto _ : state) scene.engine->frame(kStep);
    state.counters["x_realtime"] =
        benchmark::Counter(kStep * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_KitVehicles, bike, std::vector<std::string>{"MotocrossBikeTemplate"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KitVehicles, quad, std::vector<std::string>{"SportQuadTemplate"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KitVehicles, both, std::vector<std::string>{"MotocrossBikeTemplate", "SportQuadTemplate"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
