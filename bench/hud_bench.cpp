// The HUD controller's share of a frame in the real racing scene (target: at most 0.2 ms): the
// race's writes through the HUD controller (checkpoint counters of four racers, place, lap and
// clock texts) plus the UI's layout and draw-list build of every canvas, mid-race with the
// driving HUD up, with the pause panel over it, and with the level-complete panel.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"

namespace {

using namespace ks;

// A headless racing scene 35 s in (countdown over, racers under way) at a given window size.
struct Race {
    std::unique_ptr<LogCapture> quiet = std::make_unique<LogCapture>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    UIController* hud = nullptr;
    UIManager* references = nullptr;

    Race(int width, int height) {
        engine->service<OverlayQueue>().screenWidth = width;
        engine->service<OverlayQueue>().screenHeight = height;
        engine->store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        engine->store().setInt(keys::SelectedLevel, 4);
        if (!engine->scenes().loadSceneNow("Gameplay")) return;
        engine->runSeconds(35);
        hud = UIController::instance.get();
        if (SceneObject* bag = engine->find("ObjectReferences")) references = bag->getComponent<UIManager>();
    }
    bool ready() const { return hud && references; }

    // What the race writes into the HUD in one frame.
    void refresh(int frame) {
        for (int racer = 0; racer < 4; ++racer) hud->CheckPointsUpdate(racer, (frame / 30 + racer) % 40);
        setHudText(references->position_text.get(), std::to_string(1 + frame / 120 % 4) + "/4");
        setHudText(references->lap_text.get(), std::to_string(1 + frame / 3600 % 3) + "/3");
        const int seconds = frame / 60;
        setHudText(references->time_text.get(), (seconds / 60 < 10 ? "0" : "") + std::to_string(seconds / 60) + ":" +
                                                     (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60));
    }
};

void runHudFrames(benchmark::State& state, Race& race) {
    UiService& ui = race.engine->service<UiService>();
    int frame = 0;
    for (auto _ : state) {
        race.refresh(frame++);
        ui.render();
        benchmark::DoNotOptimize(race.engine->service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.data());
    }
    state.counters["vertices"] =
        double(race.engine->service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.size());
}

void BM_RaceHudFrame(benchmark::State& state) {
    Race race(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!race.ready()) return state.SkipWithError("the racing scene or its HUD did not load");
    runHudFrames(state, race);
}
BENCHMARK(BM_RaceHudFrame)->Args({1280, 720})->Args({2560, 1080})->Unit(benchmark::kMicrosecond);

void BM_PausedHudFrame(benchmark::State& state) {
    Race race(1280, 720);
    if (!race.ready()) return state.SkipWithError("the racing scene or its HUD did not load");
    race.hud->btnEvents("pause");
    runHudFrames(state, race);
}
BENCHMARK(BM_PausedHudFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelCompleteFrame(benchmark::State& state) {
    Race race(1280, 720);
    if (!race.ready()) return state.SkipWithError("the racing scene or its HUD did not load");
    race.hud->activatingPanels(-1);
    race.hud->GamePlayPanels();
    if (SceneObject* complete = race.references->LevelComplete.get()) complete->setActive(true);
    race.engine->runSeconds(3);  // the entrance has brought every button in
    runHudFrames(state, race);
}
BENCHMARK(BM_LevelCompleteFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
