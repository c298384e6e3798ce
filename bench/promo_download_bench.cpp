// What the other-games download costs the main thread: one headless main-menu frame while the
// promotion archive (sixty pictures, about 8 MB) is fetched from a loopback server and unpacked
// on the work thread, against the same frame with nothing running. The fetch and unpack belong
// off the main thread, so the two should differ by far less than 0.5 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/image_encode.h"
#include "game/promo/cp_plugin_initializer.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_archives.h"

namespace {

using namespace ks;
namespace fs = std::filesystem;

std::string noisyArchive() {
    std::mt19937 random(7);
    std::vector<test::ArchiveEntry> entries;
    for (int k = 0; k < 60; ++k) {
        std::vector<uint8_t> rgba(180 * 180 * 4);
        for (auto& byte : rgba) byte = static_cast<uint8_t>(random());
        std::string error;
        const auto png = encodePng(180, 180, rgba, error);
        entries.push_back({"example.promo.game" + std::to_string(k) + ".png", std::string(png.begin(), png.end())});
    }
    return test::buildArchive(entries);
}

struct Menu {
    LogCapture quiet;
    test::LoopbackHttpServer server;
    fs::path data = fs::temp_directory_path() / ("ks-promo-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    CPPluginInitializer* initializer = nullptr;

    Menu() {
        server.route("/example.kickstand.game.zip", {200, noisyArchive()});
        fs::create_directories(data);
        EngineConfig config;
        config.storeFile = data / "settings.db";
        engine = std::make_unique<Engine>(config);
        engine->service<RunnerContext>().promoServer = server.base() + "/";
        engine->scenes().loadSceneNow("MainMenu");
        engine->runFrames(3);
        initializer = CPPluginInitializer::instance.get();
        // The first start fetches the archive at once; the idle case begins once that is over.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (initializer && initializer->downloading() && std::chrono::steady_clock::now() < deadline) {
            engine->runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Menu() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

void BM_MenuFrameWhileThePromotionDownloads(benchmark::State& state) {
    Menu menu;
    if (!menu.initializer) {
        state.SkipWithError("no promotion keeper in the main menu");
        return;
    }
    const bool downloading = state.range(0) != 0;
    int64_t busyFrames = 0;
    int installs = menu.initializer->installedCount();
    for (auto _ : state) {
        if (downloading && !menu.initializer->downloading()) {
            state.PauseTiming();
            menu.initializer->DeleteAndRedownload();
            state.ResumeTiming();
        }
        menu.engine->runFrames(1, 1.0 / 60.0);
        if (menu.initializer->downloading()) ++busyFrames;
    }
    state.counters["framesWithDownload"] = static_cast<double>(busyFrames);
    state.counters["archivesInstalled"] = static_cast<double>(menu.initializer->installedCount() - installs);
}
BENCHMARK(BM_MenuFrameWhileThePromotionDownloads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
