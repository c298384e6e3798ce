#pragma once
// AdService: the ad-mediation network as the game sees it. Requests are made on the main thread
// (load calls may also come from inside a callback); results come back as AdEvents on the
// service's own thread, never inside the request that caused them. The SDK key, unit ids and
// test devices are configuration: no service writes them to the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/ads/ad_types.h"

namespace ks {

using AdListener = std::function<void(const AdEvent&)>;
using AdListenerId = uint64_t;

class AdService : public EngineService {
public:
    // --- start-up
    // Passes on whether the user agreed to personalised ads.
    virtual void setHasUserConsent(bool agreed) = 0;
    // Sets the SDK key used to initialise.
    virtual void setSdkKey(std::string key) = 0;
    // Sets the advertising ids of the test devices.
    virtual void setTestDeviceIds(std::vector<std::string> ids) = 0;
    // Starts initialisation; an Initialized event follows later. Repeated calls are ignored.
    virtual void initialize() = 0;
    // True once initialisation has finished.
    virtual bool isInitialized() const = 0;

    // --- full-screen formats (interstitial, rewarded, app-open)
    // Starts loading an ad for the unit; Loaded or LoadFailed follows.
    virtual void load(AdFormat format, const std::string& unitId) = 0;
    // True when an ad for the unit is loaded and not yet shown.
    virtual bool isReady(AdFormat format, const std::string& unitId) const = 0;
    // Shows the loaded ad; returns the show's id, or 0 when nothing was ready (no event follows).
    virtual uint64_t show(AdFormat format, const std::string& unitId) = 0;

    // --- banners (banner, medium rectangle)
    // Creates (or moves) the banner of a unit at a position and starts loading it.
    virtual void createBanner(AdFormat format, const std::string& unitId, AdPosition position) = 0;
    // Sets an extra parameter of a banner ("adaptive_banner" = "true").
    virtual void setBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    // Shows a created banner (it appears once loaded).
    virtual void showBanner(const std::string& unitId) = 0;
    // Hides a banner.
    virtual void hideBanner(const std::string& unitId) = 0;

    // --- callbacks; listeners are called on the service's thread, never inside a request
    // Adds a listener for every event; returns its id.
    AdListenerId addListener(AdListener listener);
    // Removes a listener. A call already in progress on the service's thread may still finish.
    void removeListener(AdListenerId id);

protected:
    // Calls every listener with the event, on the calling thread (the service's own).
    void dispatch(const AdEvent& event) const;

private:
    struct Entry {
        AdListenerId id;
        std::shared_ptr<const AdListener> listener;
    };
    mutable std::mutex listenerMutex;
    std::vector<Entry> listeners;
    AdListenerId nextListenerId = 1;
};

// The engine's ad service: the one installed (a test double), else the simulated network,
// created on first use.
AdService& adService(Engine& engine);

}  // namespace ks
