#pragma once
// AdsFixture: an engine on a manual clock with the recording ad network installed, a helper to
// create the wrapper and one to call the network back from another thread, as a real SDK does.
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/content.h"
#include "engine/platform/ads/recording_ad_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/ads_configuration.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class AdsFixture : public EngineFixture {
protected:
    AdsFixture() {
        EngineConfig config = testConfig();
        config.clock = clock;
        recreate(config);
        ads = &static_cast<RecordingAdService&>(
            engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
        configured = AdsConfiguration::read(engine->content().root() / "settings" / "ads.json");
    }

    // Creates a wrapper object (it initialises itself at its first frame, as the game's
    // development setting asks).
    AdsManagerWrapper& makeWrapper(const std::string& name = "AdsManagerWrapper") {
        return *engine->createObject(name).addComponent<AdsManagerWrapper>();
    }
    // Runs the network's side of a call on a thread of its own and waits for it.
    static void fromNetworkThread(const std::function<void()>& work) {
        std::thread network(work);
        network.join();
    }
    // Initialises the wrapper: the answer arrives on another thread and is taken on the next frame.
    void initialise(AdsManagerWrapper& wrapper) {
        wrapper.initialize(true);
        fromNetworkThread([this] { ads->completeInitialization(); });
        stepFrames(1);
        ads->clearCalls();
    }
    // Sends an event as the network would.
    void fire(AdEventKind kind, AdFormat format, uint64_t showId = 0, std::string unit = "") {
        AdEvent event;
        event.kind = kind;
        event.format = format;
        event.showId = showId;
        event.unitId = std::move(unit);
        fromNetworkThread([this, event] { ads->fire(event); });
    }

    std::shared_ptr<ManualClock> clock =
        std::make_shared<ManualClock>(*DateTime::fromCivil(2026, 12, 23, 12, 0, 0));
    RecordingAdService* ads = nullptr;
    AdsConfiguration configured;
};

}  // namespace ks::test
