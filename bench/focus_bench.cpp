// The keyboard and pad focus on a menu of thirty level buttons in a 6x5 grid with a back
// button: what the navigator adds to an idle frame (it only looks at the input and draws its
// frame), what one arrow press costs (it walks the widget tree once to find the next widget),
// and a whole engine frame with the focus shown. "allocs" counts heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/draw/draw_list.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that they replace the standard pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace ks;

struct Menu {
    std::unique_ptr<LogCapture> quiet = std::make_unique<LogCapture>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
    Selectable* first = nullptr;

    Menu() {
        auto& overlay = engine->service<OverlayQueue>();
        overlay.screenWidth = 1280;
        overlay.screenHeight = 720;
        SceneObject& root = engine->createObject("Canvas");
        root.addComponent<Canvas>();
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 6; ++column) {
                SceneObject& o = engine->createObject(std::to_string(row * 6 + column + 1), &root);
                UiRect* r = o.addComponent<UiRect>();
                r->setAnchor({0, 0});
                r->anchoredPosition = {260 + 280 * float(column), 880 - 170 * float(row)};
                r->sizeDelta = {220, 140};
                o.addComponent<UiImage>();
                Button* b = o.addComponent<Button>();
                if (!first) first = b;
            }
        SceneObject& back = engine->createObject("Back", &root);
        back.addComponent<UiRect>()->anchoredPosition = {-800, 440};
        back.addComponent<UiImage>();
        back.addComponent<Button>();
        engine->frame(1.0 / 60.0);
        ui().navigator().setFocus(first);
        // A key shows the focus, so the frame is drawn.
        engine->service<InputService>().queueKey("left shift", true);
        engine->frame(1.0 / 60.0);
        engine->service<InputService>().queueKey("left shift", false);
        engine->frame(1.0 / 60.0);
        if (!ui().navigator().focusVisible()) std::abort();
    }
    UiService& ui() { return engine->service<UiService>(); }
};

void BM_FocusIdleUpdate(benchmark::State& state) {
    Menu menu;
    InputService& input = menu.engine->service<InputService>();
    FocusNavigator& nav = menu.ui().navigator();
    const long before = allocations.load();
    for (auto _ : state) nav.update(input, 1.0f / 60.0f);
    state.counters["allocs"] = benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FocusIdleUpdate);

void BM_FocusFrameDraw(benchmark::State& state) {
    Menu menu;
    DrawList list;
    UiPainter painter(list);
    FocusNavigator& nav = menu.ui().navigator();
    nav.draw(painter);
    const long before = allocations.load();
    for (auto _ : state) {
        list.clear();
        nav.draw(painter);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FocusFrameDraw);

void BM_FocusArrowPress(benchmark::State& state) {
    Menu menu;
    FocusNavigator& nav = menu.ui().navigator();
    bool right = true;
    const long before = allocations.load();
    for (auto _ : state) {
        nav.move(right ? Vec2(1, 0) : Vec2(-1, 0));
        right = !right;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FocusArrowPress)->Unit(benchmark::kMicrosecond);

void BM_MenuEngineFrameWithFocus(benchmark::State& state) {
    Menu menu;
    const long before = allocations.load();
    for (auto _ : state) menu.engine->frame(1.0 / 60.0);
    state.counters["allocs"] = benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuEngineFrameWithFocus)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
