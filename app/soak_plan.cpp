/*
 * Reads a soak plan from JSON and plays its steps over and over, writing one JSON line for each
 * step and one memory line for each cycle. The parser checks the whole plan up front and names the
 * offending place by its path, so playing needs no format checks. All cycles share one engine: its
 * clock runs on from step to step, while the report entries and the quit request are cleared after
 * each. The memory helpers come in two builds, one for the address sanitizer's allocator and one
 * for glibc's.
 */
#include "app/soak_plan.h"

#include <malloc.h>

#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"

namespace ks {

namespace {

// Reads one entry of the plan. Every field is optional and keeps the default of SoakStep when
// absent, but a field of the wrong type fails the whole plan. `at` is the entry's path, such as
// "/steps/2", and starts each error message.
std::optional<SoakStep> parseSoakStep(const nlohmann::json& entry, const std::string& at, std::string& error) {
    if (!entry.is_object()) {
        error = at + ": expected an object";
        return std::nullopt;
    }
    SoakStep step;
    // The path serves as the name until the entry gives its own, so log lines always have
    // something to show.
    step.name = at;
    if (auto it = entry.find("name"); it != entry.end()) {
        if (!it->is_string()) {
            error = at + "/name: expected a string";
            return std::nullopt;
        }
        step.name = it->get<std::string>();
    }
    if (auto it = entry.find("scene"); it != entry.end()) {
        if (!it->is_string()) {
            error = at + "/scene: expected a string";
            return std::nullopt;
        }
        step.scene = it->get<std::string>();
    }
    if (auto it = entry.find("set"); it != entry.end()) {
        if (!it->is_object()) {
            error = at + "/set: expected an object";
            return std::nullopt;
        }
        // The JSON type is kept: 5 is stored as an integer and "5" as a string, unlike --set,
        // where digits always become an integer. A fraction such as 1.5, a boolean or 3000000000
        // is refused.
        for (const auto& [key, value] : it->items()) {
            if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX)
                step.sets.emplace_back(key, static_cast<int32_t>(value.get<int64_t>()));
            else if (value.is_string())
                step.sets.emplace_back(key, value.get<std::string>());
            else {
                error = at + "/set/" + key + ": expected a 32-bit integer or a string";
                return std::nullopt;
            }
        }
    }
    if (auto it = entry.find("presses"); it != entry.end()) {
        if (!it->is_array()) {
            error = at + "/presses: expected an array";
            return std::nullopt;
        }
        for (size_t k = 0; k < it->size(); ++k) {
            const auto& p = (*it)[k];
            // The order matters: the object and `contains` checks have to pass first, because
            // operator[] on a const JSON value needs the key to exist.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("at") ||
                !p["at"].is_number() || p["at"].get<double>() < 0) {
                error = at + "/presses/" + std::to_string(k) + ": expected {\"name\": string, \"at\": seconds}";
                return std::nullopt;
            }
            // The empty scene marks a timed press; its seconds count from the start of the step,
            // not of the run.
            step.presses.push_back({p["name"].get<std::string>(), p["at"].get<double>(), ""});
        }
    }
    if (auto it = entry.find("maxSeconds"); it != entry.end()) {
        if (!it->is_number() || it->get<double>() <= 0) {
            error = at + "/maxSeconds: expected a positive number";
            return std::nullopt;
        }
        step.maxSeconds = it->get<double>();
    }
    return step;
}

}  // namespace

std::optional<SoakPlan> parseSoakPlan(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so broken text gives a discarded value that is
    // tested next.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array() ||
        document["steps"].empty()) {
        error = "/steps: expected a non-empty array";
        return std::nullopt;
    }
    SoakPlan plan;
    const auto& steps = document["steps"];
    // The first wrong step ends the parse with its own message left in `error`; a partly read plan
    // is never returned.
    for (size_t i = 0; i < steps.size(); ++i) {
        auto step = parseSoakStep(steps[i], "/steps/" + std::to_string(i), error);
        if (!step) return std::nullopt;
        plan.steps.push_back(std::move(*step));
    }
    return plan;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps freed blocks in quarantine and its own caches; these ask it
// what is really live and hand back what it can. GCC ships no header declaring them.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
int64_t heapInUseKiB() { return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes() / 1024); }
void returnFreeMemory() { __sanitizer_purge_allocator(); }
#else
int64_t heapInUseKiB() {
    const struct mallinfo2 info = mallinfo2();
    // Adds the bytes in use inside the heap to those in separately mapped large blocks, which
    // mallinfo2 counts apart.
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
}
void returnFreeMemory() { malloc_trim(0); }
#endif

int64_t residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The kernel's line reads like "VmRSS:   123456 kB": six characters are cut off, and stoll
    // skips the blanks and stops at the unit. A system without this file or line gives 0.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return 0;
}

// Returns false only when a step's scene cannot be loaded, which ends the soak at once. A press
// that finds nothing is just a warning, and an interruption still returns true.
bool runSoakPlan(Engine& engine, const SoakPlan& plan, double totalSeconds,
                 const std::function<bool(Engine&, const std::string&)>& press, std::ostream& log,
                 const std::function<bool()>& interrupted) {
    auto& context = engine.service<RunnerContext>();
    const double step = 1.0 / 60.0;
    // The first cycle is played whatever the total is. Time is checked only between cycles, so the
    // last one is finished even when it runs past the total.
    for (int cycle = 1; cycle == 1 || (engine.time().realTime() < totalSeconds && !interrupted()); ++cycle) {
        for (const SoakStep& soakStep : plan.steps) {
            for (const auto& [key, value] : soakStep.sets) {
                if (const auto* number = std::get_if<int32_t>(&value)) engine.store().setInt(key, *number);
                else engine.store().setString(key, std::get<std::string>(value));
            }
            // A step starts as a player would find the game after leaving a scene by its
            // buttons, which all restore the normal pace.
            engine.time().setTimeScale(1);
            std::string scene = soakStep.scene;
            if (scene.empty()) {
                const Content::SceneEntry* first = engine.content().firstScene();
                scene = first ? first->name : std::string();
            }
            if (!engine.scenes().loadSceneNow(scene)) {
                Log::warning("soak: step '" + soakStep.name + "' could not start scene '" + scene + "'");
                return false;
            }
            const double startedAt = engine.time().realTime();
            const double gameStartedAt = engine.time().gameTime();
            // A fresh copy for each step, since presses are erased once tried and the next cycle
            // needs them all again.
            std::vector<ScriptedPress> presses = soakStep.presses;
            // The engine's clock is not reset between steps, hence the subtraction. With a start
            // at 100 and maxSeconds 30 the step ends at 130 at the latest; presses due after that
            // are not made.
            while (!engine.quitRequested() && !interrupted() &&
                   engine.time().realTime() - startedAt + 1e-9 < soakStep.maxSeconds) {
                for (auto it = presses.begin(); it != presses.end();) {
                    if (engine.time().realTime() - startedAt + 1e-9 >= it->seconds) {
                        if (!press || !press(engine, it->name))
                            Log::warning("soak: step '" + soakStep.name + "': nothing named '" + it->name +
                                         "' to press");
                        it = presses.erase(it);
                    } else {
                        ++it;
                    }
                }
                engine.frame(step);
            }
            // Read now because the quit request is withdrawn further down, before the next step.
            const bool endedByGame = engine.quitRequested();
            // The run-end entries (how far a race got) belong to this step; the next one starts
            // with an empty report and without the quit its race asked for.
            context.runEndCallbacks();
            nlohmann::json line = {{"cycle", cycle},
                                   {"step", soakStep.name},
                                   {"scene", engine.scenes().activeSceneName()},
                                   {"endedByGame", endedByGame},
                                   {"seconds", engine.time().realTime() - startedAt},
                                   {"gameSeconds", engine.time().gameTime() - gameStartedAt},
                                   {"warnings", Log::warningCount()}};
            // Copies just the entries this step produced. The `contains` test keeps operator[]
            // from adding an empty entry for a missing key.
            for (const char* key : {"mode", "outcome", "place", "level", "track", "laps"})
                if (context.reportEntries().contains(key)) line[key] = context.reportEntries()[key];
            log << line.dump() << "\n";
            context.clearReport();
            engine.withdrawQuitRequest();
            // Leaves the steps but still writes the cycle's memory line; the loop condition then
            // ends the soak.
            if (interrupted()) break;
        }
        // Freed memory the allocator still holds says nothing about a leak; without this the
        // figure follows where the last big free happened to leave the heap's top.
        returnFreeMemory();
        log << nlohmann::json{{"cycle", cycle},
                              {"residentKiB", residentKiB()},
                              {"heapInUseKiB", heapInUseKiB()},
                              {"realSeconds", engine.time().realTime()},
                              {"warnings", Log::warningCount()}}
                   .dump()
            << "\n";
        // Flushed once a cycle, so the lines of finished cycles survive if the process dies later.
        log.flush();
    }
    return true;
}

}  // namespace ks
