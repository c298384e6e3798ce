#pragma once
// PluginsInitialization: the three flags the ad plug-ins share with the game, one set per
// running game. Atomic, because ad callbacks and the game's frame may touch them from
// different threads.
#include <atomic>

#include "engine/core/engine.h"

namespace ks {

class PluginsInitialization : public EngineService {
public:
    explicit PluginsInitialization(Engine&) {}
    // An ad plug-in reported ready (nothing in the game raises it).
    std::atomic<bool> isPluginInitialized{false};
    // Reward latch: a requester clears it before asking for a video; the paid reward sets it.
    std::atomic<bool> isRewarded{false};
    // The user's answer on the consent screen.
    std::atomic<bool> isConsent{false};
};

}  // namespace ks
