/*
 * Logs the requests made to it and answers from values the test has set, without timers or chance.
 * A test calls setReady, lets the game ask, then reads calls or count and fires events by hand.
 * One mutex guards the log and the answers; record takes it by itself, and since std::mutex is not
 * recursive, methods call record before they lock.
 */
#include "engine/platform/ads/recording_ad_service.h"

#include <algorithm>

namespace ks {

namespace {
RecordingAdService::Call makeCall(std::string name, AdFormat format = AdFormat::Interstitial, std::string unitId = "",
                                  AdPosition position = AdPosition::TopCenter) {
    RecordingAdService::Call call;
    call.name = std::move(name);
    call.format = format;
    call.unitId = std::move(unitId);
    call.position = position;
    return call;
}
}  // namespace

// Const, with a mutable log, because isReady is const and is logged too.
void RecordingAdService::record(Call call) const {
    std::lock_guard lock(mutex);
    recorded.push_back(std::move(call));
}

void RecordingAdService::setHasUserConsent(bool agreed) {
    Call call = makeCall("setHasUserConsent");
    call.flag = agreed;
    record(call);
}

void RecordingAdService::setSdkKey(std::string key) {
    Call call = makeCall("setSdkKey");
    call.key = std::move(key);
    record(call);
}

void RecordingAdService::setTestDeviceIds(std::vector<std::string> ids) {
    // The ids are kept apart from the log entry, and a later call replaces them.
    record(makeCall("setTestDeviceIds"));
    std::lock_guard lock(mutex);
    devices = std::move(ids);
}

// isInitialized stays false after this until completeInitialization is called.
void RecordingAdService::initialize() { record(makeCall("initialize")); }

bool RecordingAdService::isInitialized() const {
    std::lock_guard lock(mutex);
    return initialized;
}

void RecordingAdService::load(AdFormat format, const std::string& unitId) { record(makeCall("load", format, unitId)); }

bool RecordingAdService::isReady(AdFormat format, const std::string& unitId) const {
    record(makeCall("isReady", format, unitId));
    std::lock_guard lock(mutex);
    auto it = ready.find(format);
    return it != ready.end() && it->second;
}

// Readiness is held per format, and unitId is just logged. After setReady(Rewarded, true) the
// first show returns 1 and uses the ad up; the second returns 0 and leaves the id counter alone.
// Both are logged.
uint64_t RecordingAdService::show(AdFormat format, const std::string& unitId) {
    record(makeCall("show", format, unitId));
    std::lock_guard lock(mutex);
    auto it = ready.find(format);
    if (it == ready.end() || !it->second) return 0;
    it->second = false;
    return ++showIds;
}

void RecordingAdService::createBanner(AdFormat format, const std::string& unitId, AdPosition position) {
    record(makeCall("createBanner", format, unitId, position));
}

void RecordingAdService::setBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    Call call = makeCall("setBannerExtraParameter");
    call.unitId = unitId;
    call.key = key;
    call.value = value;
    record(call);
}

void RecordingAdService::showBanner(const std::string& unitId) {
    Call call = makeCall("showBanner");
    call.unitId = unitId;
    record(call);
}

void RecordingAdService::hideBanner(const std::string& unitId) {
    Call call = makeCall("hideBanner");
    call.unitId = unitId;
    record(call);
}

std::vector<RecordingAdService::Call> RecordingAdService::calls() const {
    std::lock_guard lock(mutex);
    return recorded;
}

int RecordingAdService::count(std::string_view name) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(), [&](const Call& c) { return c.name == name; }));
}

// Calls logged without a format carry the default Interstitial, so count("showBanner",
// Interstitial) counts them whatever the banner's format is.
int RecordingAdService::count(std::string_view name, AdFormat format) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(recorded.begin(), recorded.end(),
                                          [&](const Call& c) { return c.name == name && c.format == format; }));
}

std::vector<std::string> RecordingAdService::testDevices() const {
    std::lock_guard lock(mutex);
    return devices;
}

// Drops just the log: readiness, device ids, the initialised flag and the id counter survive.
void RecordingAdService::clearCalls() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

void RecordingAdService::setReady(AdFormat format, bool isReadyNow) {
    std::lock_guard lock(mutex);
    ready[format] = isReadyNow;
}

void RecordingAdService::completeInitialization() {
    {
        // The flag is set before the event so that a listener sees isInitialized true, and the
        // lock ends first because that listener's call would block on it.
        std::lock_guard lock(mutex);
        initialized = true;
    }
    AdEvent initialisedEvent;
    initialisedEvent.kind = AdEventKind::Initialized;
    dispatch(initialisedEvent);
}

uint64_t RecordingAdService::lastShowId() const {
    std::lock_guard lock(mutex);
    return showIds;
}

}  // namespace ks
