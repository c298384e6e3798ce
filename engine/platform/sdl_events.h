#pragma once
// SdlEventHub: the window loop publishes every SDL event here; input, UI and the ad overlays
// listen without knowing about the window.
#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace ks {

class SdlEventHub : public EngineService {
public:
    explicit SdlEventHub(Engine&) {}
    // Calls the listener for every event published from now on.
    void addListener(std::function<void(const SDL_Event&)> listener) { listeners.push_back(std::move(listener)); }
    // Lets a screen-covering overlay (a full-screen ad) take events: an event the claimer
    // returns true for reaches no listener.
    void addClaimer(std::function<bool(const SDL_Event&)> claimer) { claimers.push_back(std::move(claimer)); }
    // Hands one event to every listener, in the order they were added, unless a claimer takes it.
    void publish(const SDL_Event& event) {
        for (auto& claimer : claimers)
            if (claimer(event)) return;
        for (auto& listener : listeners) listener(event);
    }

private:
    std::vector<std::function<void(const SDL_Event&)>> listeners;
    std::vector<std::function<bool(const SDL_Event&)>> claimers;
};

}  // namespace ks
