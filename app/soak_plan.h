#pragma once
// The soak: one process plays a list of steps (a scene started with stored choices and scripted
// presses, played until the game asks to quit or a time cap) over and over for hours of game
// time, and writes one JSON line per step and per cycle, with the resident memory after each
// cycle, so that whoever drives it can tell a leak or a slow growth from a steady game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/runner.h"

namespace ks {

class Engine;

struct SoakStep {
    std::string name;   // a label for the log lines
    std::string scene;  // "" = the first scene of the build
    // Written into the store before the scene starts.
    std::vector<std::pair<std::string, std::variant<int32_t, std::string>>> sets;
    // Pressed at these seconds of real time after the step started.
    std::vector<ScriptedPress> presses;
    // The step ends at this many seconds of real time if the game has not asked to quit.
    double maxSeconds = 600;
};

struct SoakPlan {
    std::vector<SoakStep> steps;
};

// Reads a plan: {"steps": [{"name", "scene", "set": {key: int or string}, "presses": [{"name",
// "at"}], "maxSeconds"}]}; nullopt with the reason in `error` when it is not one.
std::optional<SoakPlan> parseSoakPlan(const std::string& text, std::string& error);

// The process's resident memory in KiB (0 where the system does not say).
int64_t residentKiB();
// The bytes the program holds allocated, in KiB, as the allocator counts them.
int64_t heapInUseKiB();
// Hands freed memory the allocator keeps back to the system, so resident memory shows use.
void returnFreeMemory();

// Plays whole cycles of the plan, at least one, until the game clock (unscaled, so paused panels
// count) reaches `totalSeconds`; a cycle that has begun is finished. Writes the JSON lines to
// `log`. Returns false when a step's scene could not be started.
bool runSoakPlan(Engine& engine, const SoakPlan& plan, double totalSeconds,
                 const std::function<bool(Engine&, const std::string&)>& press, std::ostream& log,
                 const std::function<bool()>& interrupted);

}  // namespace ks
