// The scene and template loader on arbitrary JSON text: every component the game registers, the
// field codecs behind them, references, event lists and nested templates. A broken document must
// fail its load with messages and leave nothing behind; a document that loads must unload again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"

namespace {

ks::Engine& fuzzEngine() {
    static ks::LogCapture quiet(true);
    static std::unique_ptr<ks::Engine> engine = [] {
        ks::EngineConfig config;
        config.headless = true;  // no window, no sound device; an in-memory store
        return std::make_unique<ks::Engine>(config);
    }();
    quiet.clear();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ks::Engine& engine = fuzzEngine();
    const auto document =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (document.is_discarded()) return 0;
    // As a scene: a Single load replaces whatever the previous input left.
    engine.scenes().loadDocumentNow(document, "scenes/Fuzz.json");
    // As a template, placed under nothing at its own pose.
    if (ks::SceneObject* made =
            ks::instantiateTemplateDocument(engine, document, "templates/Fuzz.json", nullptr, nullptr, nullptr))
        engine.destroyImmediate(*made);
    return 0;
}
