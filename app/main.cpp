// The kickstand executable: the game in a window, the headless runner and screenshots.
#include <iostream>

#include "app/runner.h"
#include "app/version.h"
#include "engine/render/window.h"
#include "engine/ui/press.h"
#include "engine/ui/ui_service.h"

int main(int argc, char** argv) {
    // Taken before anything else, so that the time to the first frame includes the parsing and the
    // engine's start.
    const auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = ks::parseRunnerArguments(arguments, error);
    if (!options) {
        std::cerr << "kickstand: " << error << "\n";
        return 2;
    }
    // Replaces the default stamp, which the options took only when parsing built them.
    options->startedAt = startedAt;
    // Done before runGame builds the engine. A screenshot run without --headless gets the tuning
    // too, since only that flag is looked at.
    if (!options->headless) ks::tuneAllocatorForRendering();

    ks::RunnerHooks hooks;
    hooks.windowed = [](ks::Engine& engine, const ks::RunnerOptions& o, const std::function<void()>& beforeFrame) {
        ks::WindowOptions window;
        window.width = o.width;
        window.height = o.height;
        window.fullscreen = o.fullscreen;
        // Smaller than this the HUD's texts and buttons get too small to read and press.
        window.minWidth = 960;
        window.minHeight = 540;
        return ks::runWindowed(engine, window, beforeFrame);
    };
    hooks.screenshot = [](ks::Engine& engine, const std::filesystem::path& file, int width, int height) {
        return ks::saveScreenshot(engine, file, width, height);
    };
    hooks.press = [](ks::Engine& engine, const std::string& name) { return ks::pressNamed(engine, name); };
    hooks.version = ks::kickstandVersion();
    // Unlike press, this one is asked again frame after frame: the runner calls it while a
    // scene-relative press waits for its button to show, so a miss is normal here.
    hooks.tryPress = [](ks::Engine& engine, const std::string& name) {
        return engine.service<ks::UiService>().press(name);
    };
    return ks::runGame(*options, hooks);
}
