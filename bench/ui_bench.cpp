// UI costs per frame for a full race HUD of about forty widgets (speed, gear, tachometer with
// needle, nitro bar, lap / place / time texts, eight control buttons with labels, minimap
// frame): laying it out and building its overlay draw list, with the values changing every
// frame as they do in a race, with nothing changing, and one pointer ray cast.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/bike_camera.h"

namespace {

using namespace ks;

// Builds the HUD in its constructor, ahead of the timed loops, and keeps pointers to just the
// widgets that changeValues() alters. Those pointers own nothing: they refer to components and an
// object living in engine, so they must not be used once it is gone.
struct Hud {
    // Declared before engine so that it is created first and destroyed last, and so spans the
    // engine's start-up and teardown too.
    std::unique_ptr<LogCapture> quiet = std::make_unique<LogCapture>();
    std::unique_ptr<Engine> engine;
    Text* speed = nullptr;
    Text* gear = nullptr;
    Text* time = nullptr;
    UiImage* nitro = nullptr;
    SceneObject* needle = nullptr;
    int widgets = 0;

    // Uses the anchor as the pivot as well, so position is the gap between matching points of
    // parent and widget. With anchor {1, 0} and position {-40, 40}, the widget's lower right
    // corner sits 40 left of and 40 above the parent's lower right corner.
    UiRect& rect(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        SceneObject& object = engine->createObject(name, &parent);
        UiRect* r = object.addComponent<UiRect>();
        r->setAnchor(anchor);
        r->pivot = anchor;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        // Both image() and text() come through here, so nested and inactive widgets count too
        // while the root canvas does not; the constructor ends with 41.
        ++widgets;
        return *r;
    }
    UiImage& image(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
        UiImage* i = rect(parent, name, anchor, position, size).object().addComponent<UiImage>();
        i->color = color;
        return *i;
    }
    Text& text(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const char* value, int fontSize) {
        Text* t = rect(parent, name, anchor, position, size).object().addComponent<Text>();
        t->text = value;
        t->fontSize = fontSize;
        t->color = {1, 1, 1, 1};
        t->alignment = TextAlignment::MiddleCenter;
        return *t;
    }

    Hud() {
        EngineConfig config;
        engine = std::make_unique<Engine>(config);
        auto& overlay = engine->service<OverlayQueue>();
        overlay.screenWidth = 1280;
        overlay.screenHeight = 720;
        SceneObject& root = engine->createObject("Canvas");
        root.addComponent<Canvas>();
        const Color panel{0, 0, 0, 0.45f};

        // Bike HUD, lower right: tachometer dial and needle, speed, gear, nitro bar in a frame.
        UiImage& dial = image(root, "Tachometer", {1, 0}, {-40, 40}, {360, 360}, panel);
        needle = &rect(dial.object(), "Needle", {0.5f, 0.5f}, {0, 0}, {12, 150}).object();
        needle->addComponent<UiImage>()->color = {1, 0.2f, 0.1f, 1};
        // Replaces the centred pivot that rect() set: the needle now turns about a point a tenth
        // of the way up, 15 units from the end of its 150, and that point sits on the dial's
        // centre.
        needle->getComponent<UiRect>()->pivot = {0.5f, 0.1f};
        speed = &text(dial.object(), "speedText", {0.5f, 0.5f}, {0, -70}, {220, 70}, "0", 60);
        speed->bold = true;
        gear = &text(dial.object(), "GearText", {0.5f, 0.5f}, {0, 60}, {80, 60}, "N", 44);
        image(root, "NitroFrame", {1, 0}, {-420, 40}, {60, 300}, panel);
        // Inset by 5 on each side of the frame: 50 x 290 inside 60 x 300, with the corner offset
        // moved by 5 both ways.
        nitro = &image(root, "barShiftGUI", {1, 0}, {-425, 45}, {50, 290}, {0.2f, 0.7f, 1, 1});
        nitro->imageType = ImageType::Filled;
        nitro->fillMethod = FillMethod::Vertical;

        // Race texts, top.
        image(root, "TopBar", {0.5f, 1}, {0, -10}, {900, 90}, panel);
        text(root, "lap_text", {0, 1}, {40, -20}, {260, 70}, "LAP 1/3", 44);
        text(root, "position_text", {0.5f, 1}, {0, -20}, {260, 70}, "<color=#ffd000>1</color>/6", 56);
        time = &text(root, "time_text", {1, 1}, {-40, -20}, {300, 70}, "00:00:000", 44);
        text(root, "leveltxt", {0, 1}, {40, -100}, {260, 50}, "LEVEL 12", 32);

        // Minimap, top left.
        UiImage& map = image(root, "MinimapFrame", {0, 1}, {40, -170}, {300, 300}, panel);
        image(map.object(), "MinimapPlayer", {0.5f, 0.5f}, {0, 0}, {24, 24}, {1, 0.3f, 0.2f, 1});
        image(map.object(), "MinimapOpponent", {0.5f, 0.5f}, {40, 60}, {20, 20}, {0.3f, 0.8f, 1, 1});

        // Eight control buttons with a face and a label each.
        const char* names[8] = {"left", "right", "accelerate", "brake", "nitro", "kick", "camera", "pause"};
        const Vec2 anchors[8] = {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 1}, {1, 1}};
        const Vec2 positions[8] = {{40, 40},    {240, 40},  {-520, 40}, {-720, 40},
                                   {-520, 240}, {440, 40}, {-40, -120}, {-200, -120}};
        for (int i = 0; i < 8; ++i) {
            UiImage& face = image(root, names[i], anchors[i], positions[i], {170, 170}, {1, 1, 1, 0.8f});
            face.object().addComponent<Button>()->addListener([] {});
            text(face.object(), "Label", {0.5f, 0.5f}, {0, 0}, {160, 60}, names[i], 28);
        }
        // Coins, checkpoint counters and the stick-throw indicators.
        UiImage& coins = image(root, "CoinIcon", {0, 1}, {360, -100}, {50, 50}, {1, 0.85f, 0.1f, 1});
        text(coins.object(), "cash_text", {1, 0.5f}, {10, 0}, {160, 50}, "12500", 32).alignment = TextAlignment::MiddleLeft;
        for (const char* name : {"checkpoint_text0", "checkpoint_text1", "checkpoint_text2"})
            text(root, name, {0, 0.5f}, {40, 0}, {120, 40}, "0", 28);
        UiRect& sticks = rect(root, "stick_image", {0.5f, 0}, {0, 30}, {200, 50});
        // A 50 unit step with 40 unit images leaves gaps of 10, and the last one ends at 190 of
        // the strip's 200. Only the first is active.
        for (int i = 0; i < 4; ++i)
            image(sticks.object(), "Throw", {0, 0.5f}, {i * 50.0f, 0}, {40, 40}, {1, 1, 1, 0.9f}).object().setActive(i == 0);
        image(root, "wrong_direction", {0.5f, 0.5f}, {0, 200}, {500, 80}, {0.8f, 0, 0, 0.6f}).object().setActive(false);
        // Has to stay last, when every widget exists, so that one-off work is done before a
        // benchmark starts timing.
        engine->runFrames(2);  // bakes the atlases once
    }

    // Derives every value from the frame number alone, so runs repeat exactly. Frame 130 gives
    // speed 130, gear 3, time 00:02:080, nitro 0.3 and a needle angle of -10 degrees.
    void changeValues(int frame) {
        // Runs from 0 to 239 and wraps, which keeps the gear within 1 to 6 (239 / 45 is 5) and the
        // needle between 120 and -119 degrees.
        const int kmh = frame % 240;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d", kmh);
        speed->text = buffer;
        gear->text = std::to_string(1 + kmh / 45);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%03d", frame / 3600 % 60, frame / 60 % 60, frame * 16 % 1000);
        time->text = buffer;
        nitro->setFillAmount((frame % 100) / 100.0f);
        needle->transform().setLocalEulerAngles({0, 0, 120.0f - kmh});
    }
};

void BM_HudLayoutAndDrawChanging(benchmark::State& state) {
    Hud hud;
    UiService& ui = hud.engine->service<UiService>();
    int frame = 0;
    for (auto _ : state) {
        // Consecutive frame numbers give different speed texts, so no iteration repeats the
        // previous one's values.
        hud.changeValues(frame++);
        ui.render();
        // Keeps the compiler from treating the built vertices as unused.
        benchmark::DoNotOptimize(hud.engine->service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.data());
    }
    // Counters are filled after the loop, outside the timing; the vertex count is that of the last
    // render.
    state.counters["widgets"] = hud.widgets;
    state.counters["vertices"] =
        double(hud.engine->service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.size());
}
BENCHMARK(BM_HudLayoutAndDrawChanging)->Unit(benchmark::kMicrosecond);

// Renders the same values over and over; set against BM_HudLayoutAndDrawChanging, the difference
// is what changing values costs, changeValues() itself included.
void BM_HudLayoutAndDrawStatic(benchmark::State& state) {
    Hud hud;
    UiService& ui = hud.engine->service<UiService>();
    for (auto _ : state) ui.render();
    state.counters["widgets"] = hud.widgets;
}
BENCHMARK(BM_HudLayoutAndDrawStatic)->Unit(benchmark::kMicrosecond);

void BM_HudLayoutOnly(benchmark::State& state) {
    Hud hud;
    UiService& ui = hud.engine->service<UiService>();
    for (auto _ : state) ui.updateLayout();
}
BENCHMARK(BM_HudLayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_HudRaycast(benchmark::State& state) {
    Hud hud;
    UiService& ui = hud.engine->service<UiService>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.raycast({1200, 650}));
}
BENCHMARK(BM_HudRaycast)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame with only the HUD in the scene (input, UI, overlay).
void BM_HudEngineFrame(benchmark::State& state) {
    Hud hud;
    int frame = 0;
    for (auto _ : state) {
        hud.changeValues(frame++);
        hud.engine->frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_HudEngineFrame)->Unit(benchmark::kMicrosecond);

// The racing scene's own driving HUD mid-race (texts, gauges, every control canvas, the result
// panels behind it): the bike camera's HUD refresh plus the UI's layout and draw-list build,
// which is what the HUD costs a frame on top of the race.
void BM_GameplayHudRefresh(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    engine.service<OverlayQueue>().screenWidth = 1280;
    engine.service<OverlayQueue>().screenHeight = 720;
    // The choices go into the store ahead of the load, so they are in place when the scene starts.
    engine.store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    engine.store().setInt(keys::SelectedLevel, 4);
    if (!engine.scenes().loadSceneNow("Gameplay")) {
        state.SkipWithError("the Gameplay scene did not load");
        return;
    }
    engine.runSeconds(35);
    // Fetched once, after the scene has run; the loop advances no engine frames, so the race
    // stands still while the HUD is refreshed.
    BikeCamera* camera = BikeCamera::instance.get();
    if (!camera) {
        state.SkipWithError("no bike camera");
        return;
    }
    UiService& ui = engine.service<UiService>();
    for (auto _ : state) {
        camera->ShowBikeUI();
        ui.render();
        benchmark::DoNotOptimize(engine.service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.data());
    }
    state.counters["vertices"] = double(engine.service<OverlayQueue>().layer(UiService::kOverlayLayer).vertices.size());
}
BENCHMARK(BM_GameplayHudRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
