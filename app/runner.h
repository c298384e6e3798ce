#pragma once
// The kickstand command line: window mode, the headless runner and screenshots.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ks {

class Engine;

struct ScriptedPress {
    std::string name;
    double seconds = 0;
    // "" = at `seconds` of the run. Otherwise `seconds` after this scene became active (and after
    // the previous such press): these presses run in order, each waiting until its button can be
    // pressed, so a script can follow a path whose scenes take as long as they take.
    std::string scene;
};

// A key held (or an axis set, "NAME=VALUE") from a time for a while.
struct ScriptedHold {
    std::string name;
    double seconds = 0;
    double duration = 0;
};

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string scene;  // "" = the first scene of the build
    std::vector<std::pair<std::string, std::string>> sets;
    std::optional<double> seconds;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    bool dumpStore = false;
    bool reportJson = false;
    bool autopilot = false;
    std::vector<ScriptedPress> presses;
    std::vector<ScriptedHold> holds;
    std::filesystem::path screenshot;
    // --soak: the plan file and where its lines go ("" = standard error).
    std::filesystem::path soakPlan;
    std::filesystem::path soakLog;
    std::string ads;
    std::string promoServer;
    int slowFrames = 0;
    int memoryMegabytes = 0;
    std::vector<double> lowMemoryAt;  // --low-memory-at: real seconds of each notice
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // When the process started (for the time-to-first-frame line).
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

// Parses the arguments; nullopt with a message in `error` when they are wrong.
std::optional<RunnerOptions> parseRunnerArguments(const std::vector<std::string>& arguments, std::string& error);
// The --help text.
std::string runnerHelp();

// What the modules above the core plug into the runner (set by main).
struct RunnerHooks {
    // Runs the window loop, calling beforeFrame before each frame; false when no display could
    // be opened.
    std::function<bool(Engine&, const RunnerOptions&, const std::function<void()>& beforeFrame)> windowed;
    // Writes a screenshot of the current frame; false on failure.
    std::function<bool(Engine&, const std::filesystem::path&, int, int)> screenshot;
    // Presses a UI button (or taps a key) by name; false when there is none.
    std::function<bool(Engine&, const std::string&)> press;
    // What --version prints after the program's name.
    std::string version;
    // Presses a UI button by name if one is shown and takes presses, quietly; false otherwise.
    std::function<bool(Engine&, const std::string&)> tryPress;
};

// Runs the game as the options say and returns the process exit code.
int runGame(const RunnerOptions& options, const RunnerHooks& hooks);

}  // namespace ks
