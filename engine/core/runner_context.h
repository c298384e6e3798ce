#pragma once
// RunnerContext: what the command line asked of this run (autopilot, scripted presses, ad
// behaviour) and the report the runner prints at exit; game code adds its own report entries.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace ks {

class RunnerContext : public EngineService {
public:
    explicit RunnerContext(Engine&) {}
    // True when the player's vehicle is to be driven by the AI driver.
    bool autopilot = false;
    // True while scripted presses are still to come: a scripted race then plays on past its
    // result instead of ending the run there.
    bool scriptContinues = false;
    // The ad service's settings from --ads ("fill=1,delay=0.5"), "" when not given.
    std::string adSettings;
    // The promotion server from --promo-server (replaces the configured one), "" when not given.
    std::string promoServer;
    // Milliseconds every frame is held back by from --slow-frames (for trying the quality
    // upkeep on a fast machine), 0 when not given.
    int slowFrameMilliseconds = 0;
    // Sets one entry of the run report (outcome, place, laps, coins...).
    void report(const std::string& key, nlohmann::json value) { entries[key] = std::move(value); }
    // Every entry set so far.
    const nlohmann::json& reportEntries() const { return entries; }
    // Forgets every entry (between the runs a soak plays in one process).
    void clearReport() { entries = nlohmann::json::object(); }
    // Runs once as the run ends, before the report prints: for entries only known then, such
    // as how far a race got when the clock ran out. Hold game objects by Ref in the callback.
    void atEnd(std::function<void(RunnerContext&)> callback) { endCallbacks.push_back(std::move(callback)); }
    void runEndCallbacks() {
        auto callbacks = std::move(endCallbacks);
        endCallbacks.clear();
        for (auto& callback : callbacks) callback(*this);
    }

private:
    nlohmann::json entries = nlohmann::json::object();
    std::vector<std::function<void(RunnerContext&)>> endCallbacks;
};

}  // namespace ks
