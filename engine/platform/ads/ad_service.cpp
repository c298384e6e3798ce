/*
 * Keeps the listener list behind a mutex and hands each event to a snapshot of it. Also finds the
 * engine's ad service, installing the simulated one when there is none.
 */
#include "engine/platform/ads/ad_service.h"

#include <algorithm>

#include "engine/platform/ads/simulated_ad_service.h"

namespace ks {

AdListenerId AdService::addListener(AdListener listener) {
    std::lock_guard lock(listenerMutex);
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
    // listener.
    const AdListenerId id = nextListenerId++;
    listeners.push_back({id, std::make_shared<const AdListener>(std::move(listener))});
    return id;
}

void AdService::removeListener(AdListenerId id) {
    std::lock_guard lock(listenerMutex);
    std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
}

void AdService::dispatch(const AdEvent& event) const {
    // Listeners run outside the lock so they may add or remove listeners and make requests.
    std::vector<std::shared_ptr<const AdListener>> current;
    {
        std::lock_guard lock(listenerMutex);
        current.reserve(listeners.size());
        // The copied shared pointers keep a listener alive through this dispatch even if it is
        // removed meanwhile.
        for (const auto& entry : listeners) current.push_back(entry.listener);
    }
    for (const auto& listener : current) (*listener)(event);
}

AdService& adService(Engine& engine) {
    if (AdService* installed = engine.findService<AdService>()) return *installed;
    return engine.installService<AdService>(std::make_unique<SimulatedAdService>(engine));
}

}  // namespace ks
