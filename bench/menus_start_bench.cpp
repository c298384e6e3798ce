// From the start of the game to the main menu taking presses: the first run (the consent dialog
// answered at once) and a later run (consent remembered, no dialog). Both walk the game's own
// waits (11 s consent hand-off, the 10.2 s cut scene, the loading scene's 4 s): what is measured
// is when the menu is interactive on the game clock against those waits, and the wall time the
// whole walk costs when frames run as fast as the machine allows, engine start included. Also
// the cost of one main-menu frame's UI (layout and draw list).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/press.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/main_menu_controller.h"

namespace {

using namespace ks;

// The game's own waits before the menu: consent hand-off, cut scene, loading scene.
constexpr double kWaits = 11 + 10.2 + 4;

struct Walk {
    double menuAtGameSeconds = 0;
    double wallMilliseconds = 0;
    bool reached = false;
};

Walk walkToMenu(bool firstRun) {
    const auto begin = std::chrono::steady_clock::now();
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    engine.scenes().setWaitForBackgroundReads(true);
    if (!firstRun) engine.store().setInt(keys::UserConsent, 1);
    Walk walk;
    if (!engine.scenes().loadSceneNow("Consent")) return walk;
    const double start = engine.time().gameTime();
    engine.runFrames(1);
    if (firstRun && !pressNamed(engine, "Canvas/Dialog/Agree")) return walk;
    // Interactive once the menu has run its start (one frame after the scene arrives).
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.runFrames(1);
        const MainMenuController* menu = MainMenuController::Instance.get();
        if (engine.scenes().activeSceneName() == "MainMenu" && menu) {
            walk.reached = true;
            walk.menuAtGameSeconds = engine.time().gameTime() - start;
            break;
        }
    }
    walk.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return walk;
}

void BM_StartToMainMenu(benchmark::State& state) {
    LogCapture quiet;
    const bool firstRun = state.range(0) == 1;
    Walk last;
    for (auto _ : state) {
        last = walkToMenu(firstRun);
        if (!last.reached) {
            state.SkipWithError("the main menu was not reached");
            return;
        }
    }
    state.counters["menu_at_game_s"] = last.menuAtGameSeconds;
    state.counters["waits_s"] = kWaits;
    state.counters["over_waits_s"] = last.menuAtGameSeconds - kWaits;
    state.counters["walk_wall_ms"] = last.wallMilliseconds;
    state.SetLabel(firstRun ? "first run" : "second run");
}
BENCHMARK(BM_StartToMainMenu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MainMenuFrameUi(benchmark::State& state) {
    LogCapture quiet;
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    if (!engine.scenes().loadSceneNow("MainMenu")) {
        state.SkipWithError("no main menu");
        return;
    }
    engine.runFrames(30);
    UiService& ui = engine.service<UiService>();
    for (auto _ : state) {
        ui.updateLayout();
        ui.render();
        benchmark::DoNotOptimize(engine.service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.data());
    }
    state.counters["vertices"] = double(engine.service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.size());
}
BENCHMARK(BM_MainMenuFrameUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
