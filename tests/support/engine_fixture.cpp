/*
 * Builds and tears down the engine that each test runs on, and turns JSON text into a loaded
 * scene. The log capture surrounds the engine's whole life and is kept when the engine is
 * recreated, so tests can search it for messages.
 */
#include "tests/support/engine_fixture.h"

#include <cstdio>

namespace ks::test {

EngineConfig testConfig() {
    EngineConfig config;
    config.seed = 12345;
    config.headless = true;
    return config;
}

EngineFixture::EngineFixture() {
    // The capture starts first, so that lines logged while the engine is being built are caught
    // too.
    log = std::make_unique<LogCapture>(true);
    engine = std::make_unique<Engine>(testConfig());
}

EngineFixture::~EngineFixture() {
    // The engine goes before the log is printed, so its shutdown messages are included.
    engine.reset();
    // A failing test shows what the engine logged, which the capture kept off the screen.
    if (::testing::Test::HasFailure())
        for (const auto& line : log->lines())
            std::fprintf(stderr, "  log %s %s\n", line.level == LogLevel::Warning ? "warning:" : "info:", line.text.c_str());
    log.reset();
}

void EngineFixture::recreate(EngineConfig config) {
    // Destroying the old engine first means two are never alive together; assigning the new one
    // directly would build it before the old one was gone. Pointers and references into the old
    // scene are invalid afterwards.
    engine.reset();
    engine = std::make_unique<Engine>(std::move(config));
}

bool EngineFixture::tryLoadScene(const std::string& json, const std::string& label) {
    // The last two arguments turn exceptions off and allow comments, so malformed text comes back
    // as a discarded value.
    auto document = nlohmann::json::parse(json, nullptr, false, true);
    if (document.is_discarded()) return false;
    return engine->scenes().loadDocumentNow(document, label);
}

void EngineFixture::loadScene(const std::string& json, const std::string& label) {
    auto document = nlohmann::json::parse(json, nullptr, false, true);
    ASSERT_FALSE(document.is_discarded()) << "test scene is not valid JSON";
    ASSERT_TRUE(engine->scenes().loadDocumentNow(document, label)) << "test scene did not load";
}

SceneObject& EngineFixture::object(const std::string& path) {
    SceneObject* found = engine->findByPath(path);
    if (!found) {
        ADD_FAILURE() << "no object at " << path;
        static SceneObject* none = nullptr;
        return *none;
    }
    return *found;
}

}  // namespace ks::test
