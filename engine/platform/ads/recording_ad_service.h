#pragma once
// RecordingAdService: the test double of the ad network. It records every call, answers
// isReady from what the test set, and delivers events only when the test fires them, on the
// thread the test fires them from.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ads/ad_service.h"

namespace ks {

class RecordingAdService final : public AdService {
public:
    // One recorded request.
    struct Call {
        std::string name;  // "initialize", "load", "isReady", "show", "createBanner", ...
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdPosition position = AdPosition::TopCenter;
        std::string key;    // setBannerExtraParameter: the key; setSdkKey: the key
        std::string value;  // setBannerExtraParameter: the value
        bool flag = false;  // setHasUserConsent: the answer
    };

    explicit RecordingAdService(Engine&) {}

    // --- AdService
    void setHasUserConsent(bool agreed) override;
    void setSdkKey(std::string key) override;
    void setTestDeviceIds(std::vector<std::string> ids) override;
    void initialize() override;
    bool isInitialized() const override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isReady(AdFormat format, const std::string& unitId) const override;
    uint64_t show(AdFormat format, const std::string& unitId) override;
    void createBanner(AdFormat format, const std::string& unitId, AdPosition position) override;
    void setBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;

    // --- what was asked
    // Every call so far, in order.
    std::vector<Call> calls() const;
    // Number of calls with the name.
    int count(std::string_view name) const;
    // Number of calls with the name for the format.
    int count(std::string_view name, AdFormat format) const;
    // The test-device ids last set.
    std::vector<std::string> testDevices() const;
    // Forgets the calls recorded so far.
    void clearCalls();

    // --- what the network answers
    // Makes isReady answer `ready` for the format; a successful show uses the ad up.
    void setReady(AdFormat format, bool ready);
    // Marks the network initialised and fires Initialized on the calling thread.
    void completeInitialization();
    // Delivers an event to every listener on the calling thread.
    void fire(const AdEvent& event) { dispatch(event); }
    // The id the last successful show returned (0 before any).
    uint64_t lastShowId() const;

private:
    void record(Call call) const;

    mutable std::mutex mutex;
    mutable std::vector<Call> recorded;
    std::map<AdFormat, bool> ready;
    std::vector<std::string> devices;
    bool initialized = false;
    uint64_t showIds = 0;
};

}  // namespace ks
