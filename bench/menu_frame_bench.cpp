// The cost of one menu frame on the largest level grid (thirty level buttons of about a dozen
// widgets each on three pages, arrows, dialogs): laying it out and building its draw list, as a
// still frame and with the pointer moving over the buttons, and a whole headless engine frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"

namespace {

using namespace ks;

struct Grid {
    LogCapture quiet;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    bool loaded = false;

    Grid() {
        auto& overlay = engine->service<OverlayQueue>();
        overlay.screenWidth = 1280;
        overlay.screenHeight = 720;
        SettingsStore& store = engine->store();
        store.setString(keys::vehicleSelection, vehicle_kind::Bike);
        // Mid-career: completed, current, video and locked buttons all on screen.
        store.setInt(keys::mode1Level, 15);
        store.setInt(keys::FirstPlay, 2);
        loaded = engine->scenes().loadSceneNow("LevelSelection");
        engine->runFrames(3);  // starts the grid and bakes the font atlases once
    }
    size_t vertices() { return engine->service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.size(); }
};

void BM_LevelGridLayoutAndDraw(benchmark::State& state) {
    Grid grid;
    if (!grid.loaded) return state.SkipWithError("the LevelSelection scene did not load");
    UiService& ui = grid.engine->service<UiService>();
    for (auto _ : state) {
        ui.render();
        benchmark::DoNotOptimize(grid.vertices());
    }
    state.counters["vertices"] = double(grid.vertices());
}
BENCHMARK(BM_LevelGridLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_LevelGridLayoutOnly(benchmark::State& state) {
    Grid grid;
    if (!grid.loaded) return state.SkipWithError("the LevelSelection scene did not load");
    UiService& ui = grid.engine->service<UiService>();
    for (auto _ : state) ui.updateLayout();
}
BENCHMARK(BM_LevelGridLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_LevelGridPointerRaycast(benchmark::State& state) {
    Grid grid;
    if (!grid.loaded) return state.SkipWithError("the LevelSelection scene did not load");
    UiService& ui = grid.engine->service<UiService>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(ui.raycast({float(200 + frame * 7 % 900), float(200 + frame * 3 % 300)}));
    }
}
BENCHMARK(BM_LevelGridPointerRaycast)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame of the grid: the shines turning, timers, layout and draw list.
void BM_LevelGridEngineFrame(benchmark::State& state) {
    Grid grid;
    if (!grid.loaded) return state.SkipWithError("the LevelSelection scene did not load");
    for (auto _ : state) grid.engine->frame(1.0 / 60.0);
}
BENCHMARK(BM_LevelGridEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
