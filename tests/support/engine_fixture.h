#pragma once
// EngineFixture: an engine with an in-memory store, a scene built in code or from a small JSON
// text, stepping by frames or seconds, and the captured log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"

namespace ks::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Loads a scene document given as JSON text; fails the test when it does not load.
    void loadScene(const std::string& json, const std::string& label = "scenes/Test.json");
    // Loads a scene document and returns whether it loaded (for tests of load errors).
    bool tryLoadScene(const std::string& json, const std::string& label = "scenes/Test.json");
    // Runs n frames of 1/60 s.
    void stepFrames(int n, double seconds = 1.0 / 60.0) { engine->runFrames(n, seconds); }
    // Runs frames of 1/60 s for the given seconds of real time.
    void stepSeconds(double seconds) { engine->runSeconds(seconds); }
    // The object at a path, failing the test when it is missing.
    SceneObject& object(const std::string& path);
    // The store.
    SettingsStore& store() { return engine->store(); }

    // Recreates the engine with a different configuration (content folder, store file, seed).
    void recreate(EngineConfig config);

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
};

// A config for an engine on the repository's content folder with an in-memory store.
EngineConfig testConfig();

}  // namespace ks::test
