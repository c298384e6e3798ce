/*
 * Carries the game's ad requests to the AdService and brings the network's answers back to the
 * frame loop. One instance survives scene changes; it fills its ids from the settings file and
 * registers a listener. That listener leaves flags in a shared mailbox, which onFrame turns into
 * the first loads, the reward payout and delayed reloads. Show requests do nothing until the
 * Initialized event has been handled in a frame.
 */
#include "game/ads/ads_manager_wrapper.h"

#include <atomic>

#include "engine/core/clock.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ads_configuration.h"
#include "game/ads/ads_resume_watch.h"
#include "game/foundation/settings_keys.h"

namespace ks {

Ref<AdsManagerWrapper> AdsManagerWrapper::Instance;

namespace {

// The full-screen formats the wrapper keeps loaded, indexed by their AdFormat value.
constexpr AdFormat kKeptLoaded[] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};
constexpr double kReloadAfterFailureSeconds = 10;
constexpr double kAppOpenSpacingSeconds = 30;

// Values already set on the component win over those in the settings file.
void fillIfEmpty(std::string& field, const std::string& configured) {
    if (field.empty()) field = configured;
}

}  // namespace

// Shared state between the network's thread and the frame step. The listener holds its own shared
// pointer to it, so an event that arrives late still writes to live memory. The loadFailed slots
// are indexed by AdFormat value and used for full-screen formats only.
struct AdsManagerWrapper::Mailbox {
    std::atomic<bool> initialised{false};
    std::atomic<bool> isRewarded{false};
    std::atomic<uint64_t> rewardedShowId{0};
    std::atomic<bool> loadFailed[3] = {false, false, false};
};

// --- lifecycle

void AdsManagerWrapper::onCreate() {
    // A second wrapper removes itself before isTheInstance is set, so its remaining hooks return
    // early and it never registers a listener.
    if (Instance && Instance.get() != this) {
        object().destroy();
        return;
    }
    Instance = this;
    isTheInstance = true;
    object().keepAcrossScenes();

    const AdsConfiguration config = AdsConfiguration::read(engine().content().root() / "settings" / "ads.json");
    fillIfEmpty(SdkKey, config.sdkKey);
    fillIfEmpty(InterID, config.interstitial);
    fillIfEmpty(RewardedID, config.rewarded);
    fillIfEmpty(BannerID, config.banner);
    fillIfEmpty(RectBannerID, config.mediumRectangle);
    fillIfEmpty(AppOpenID, config.appOpen);
    if (TestDevices.empty()) TestDevices = config.testDevices;
    // Either source can switch this on; a false in the file does not undo a true on the component.
    initializeAtStartup = initializeAtStartup || config.initializeAtStartup;

    engine().service<AdsResumeWatch>();
    mailbox = std::make_shared<Mailbox>();
    AdService& service = adService(engine());
    // One listener for the wrapper's whole life. It runs on the network's thread, so it only
    // raises flags for the frame step, except for reloads, which go straight to the network.
    listenerId = service.addListener([box = mailbox, network = &service](const AdEvent& event) {
        switch (event.kind) {
            case AdEventKind::Initialized: box->initialised.store(true); break;
            case AdEventKind::Reward:
                // The id is stored before the flag, so payReward, which tests the flag first,
                // finds the matching id once it sees the flag.
                box->rewardedShowId.store(event.showId);
                box->isRewarded.store(true);
                break;
            case AdEventKind::Hidden:
            case AdEventKind::DisplayFailed:
                // A closed or failed full-screen ad is used up, so the next one is requested at
                // once.
                if (isFullScreen(event.format)) network->load(event.format, event.unitId);
                break;
            case AdEventKind::LoadFailed:
                if (isFullScreen(event.format)) box->loadFailed[static_cast<int>(event.format)].store(true);
                break;
            case AdEventKind::Loaded:
            case AdEventKind::Displayed:
            case AdEventKind::Revenue: break;
        }
    });
}

void AdsManagerWrapper::onStart() {
    // Only a stored 1 counts as consent; an absent answer is passed on as a refusal.
    if (isTheInstance && initializeAtStartup) initialize(engine().store().getInt(keys::IsInitialize, 0) == 1);
}

void AdsManagerWrapper::onFrame() {
    if (!isTheInstance) return;
    handleInitialised();
    payReward();
    retryFailedLoads();
}

void AdsManagerWrapper::onDestroy() {
    if (!isTheInstance) return;
    // The service can already be gone here, so it is looked up again instead of being assumed.
    if (AdService* service = network()) service->removeListener(listenerId);
    if (Instance.get() == this) Instance.reset();
}

// --- start-up

void AdsManagerWrapper::initialize(bool agree) {
    AdService* service = network();
    if (!service) return;
    // Consent, key and test devices are handed over before the network starts, so that it starts
    // with them in place. Success is not known on return; it arrives later as an event and is
    // picked up by handleInitialised.
    service->setHasUserConsent(agree);
    Log("InitCalled");
    service->setSdkKey(SdkKey);
    service->setTestDeviceIds(TestDevices);
    service->initialize();
}

void AdsManagerWrapper::handleInitialised() {
    // The exchange consumes the flag, and the InitSucceded test keeps a repeated event from
    // requesting the first loads again.
    if (!mailbox->initialised.exchange(false) || InitSucceded) return;
    InitSucceded = true;
    Log("InitSuccess");
    for (AdFormat format : kKeptLoaded) loadFormat(format);
}

// --- full-screen ads

void AdsManagerWrapper::ShowInterstitial() {
    AdService* service = network();
    if (!InitSucceded || !service) return;
    // A zero show id counts as a failure. When the ad is not ready or not shown, this request is
    // given up and a load is started for a later one.
    if (service->isReady(AdFormat::Interstitial, InterID) && service->show(AdFormat::Interstitial, InterID)) return;
    service->load(AdFormat::Interstitial, InterID);
}

// The action is kept only when a video really starts; otherwise it is dropped uncalled and a load
// is requested. A newly started video replaces any action still waiting.
void AdsManagerWrapper::ShowRewardedVideo(const Lifetime& owner, std::function<void()> action) {
    AdService* service = network();
    if (!InitSucceded || !service) return;
    if (service->isReady(AdFormat::Rewarded, RewardedID)) {
        if (const uint64_t showId = service->show(AdFormat::Rewarded, RewardedID)) {
            RewardHandle = std::move(action);
            // Keeps a token instead of the owner, so payReward can tell whether the requester
            // still exists before running code that may refer to it.
            rewardOwner = owner.lifetimeToken();
            rewardShowId = showId;
            return;
        }
    }
    service->load(AdFormat::Rewarded, RewardedID);
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
    AdService* service = network();
    return InitSucceded && service && service->isReady(AdFormat::Rewarded, RewardedID);
}

void AdsManagerWrapper::ShowAppOpen() {
    AdService* service = network();
    if (!InitSucceded || !service) return;
    if (service->isReady(AdFormat::AppOpen, AppOpenID)) service->show(AdFormat::AppOpen, AppOpenID);
    service->load(AdFormat::AppOpen, AppOpenID);
}

void AdsManagerWrapper::payReward() {
    // Clears the flag even if the checks below then reject the reward, so a rejected event is not
    // looked at again.
    if (!mailbox->isRewarded.exchange(false)) return;
    // A duplicated reward event, or one for a video this wrapper did not start, pays nothing.
    if (!RewardHandle || mailbox->rewardedShowId.load() != rewardShowId) return;
    // All pending state is cleared before the action runs, so the action may itself start another
    // rewarded video without its new handler being wiped afterwards. The explicit null is needed
    // because a moved-from std::function has no specified content.
    std::function<void()> action = std::move(RewardHandle);
    RewardHandle = nullptr;
    rewardShowId = 0;
    const bool ownerAlive = !rewardOwner.expired();
    rewardOwner.reset();
    if (!ownerAlive) {
        Log("AdsManagerWrapper: the reward's requester no longer exists; its action is dropped");
        return;
    }
    action();
}

bool AdsManagerWrapper::isRewarded() const { return mailbox && mailbox->isRewarded.load(); }

void AdsManagerWrapper::retryFailedLoads() {
    const double now = engine().time().realTime();
    for (AdFormat format : kKeptLoaded) {
        const int i = static_cast<int>(format);
        // A negative retryAt means no retry is scheduled. A failure seen at 100 s sets 110 s, and
        // another at 104 s does not push it back.
        if (mailbox->loadFailed[i].exchange(false) && retryAt[i] < 0) retryAt[i] = now + kReloadAfterFailureSeconds;
        if (retryAt[i] >= 0 && now >= retryAt[i]) {
            // Reset before loading, so a further failure can schedule a new retry. Before
            // initialisation the retry is simply dropped, since handleInitialised loads these
            // formats anyway.
            retryAt[i] = -1;
            if (InitSucceded) loadFormat(format);
        }
    }
}

void AdsManagerWrapper::loadFormat(AdFormat format) {
    if (AdService* service = network()) service->load(format, unitOf(format));
}

const std::string& AdsManagerWrapper::unitOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return InterID;
        case AdFormat::Rewarded: return RewardedID;
        case AdFormat::AppOpen: return AppOpenID;
        case AdFormat::Banner: return BannerID;
        case AdFormat::MediumRectangle: return RectBannerID;
    }
    // Reached only by a value outside the enumerators handled above.
    return InterID;
}

// --- banners

void AdsManagerWrapper::ShowBanner(AdPosition position) {
    AdService* service = network();
    if (!InitSucceded || !service) return;
    service->createBanner(AdFormat::Banner, BannerID, position);
    // Set between creating and showing, so the parameter is in place when the banner appears.
    service->setBannerExtraParameter(BannerID, "adaptive_banner", "true");
    service->showBanner(BannerID);
}

void AdsManagerWrapper::HideBanner() {
    if (AdService* service = network(); InitSucceded && service) service->hideBanner(BannerID);
}

void AdsManagerWrapper::ShowRectBanner(AdPosition position) {
    AdService* service = network();
    if (!InitSucceded || !service) return;
    service->createBanner(AdFormat::MediumRectangle, RectBannerID, position);
    service->showBanner(RectBannerID);
}

void AdsManagerWrapper::HideRectBanner() {
    if (AdService* service = network(); InitSucceded && service) service->hideBanner(RectBannerID);
}

// --- application focus

void AdsManagerWrapper::OnApplicationPause(bool paused) {
    // Only the return to the application matters; going into the background is ignored.
    if (paused) return;
    auto& watch = engine().service<AdsResumeWatch>();
    const DateTime now = engine().clock().utcNow();
    // Exactly 30 seconds is still too soon, while 31 passes. The new time is stored before the ad
    // is requested, so the spacing restarts even if no ad was ready.
    if (now.secondsSince(watch.Time1ForAds) <= kAppOpenSpacingSeconds) return;
    watch.Time1ForAds = now;
    ShowAppOpen();
}

// --- diagnostics

void AdsManagerWrapper::Log(const std::string& text) {
    ::ks::Log::info(text);
    // The on-screen line is optional; without one the text goes to the engine log alone.
    if (Text* line = _log.get()) line->setText(text);
}

// Looked up on each use and null when there is no service, which is why callers test the result.
AdService* AdsManagerWrapper::network() const { return engine().findService<AdService>(); }

// The two banner shows are registered through their AtCode variants but under the plain method
// names, so content refers to ShowBanner and ShowRectBanner.
KS_REGISTER_COMPONENT(AdsManagerWrapper) {
    type.field("SdkKey", &AdsManagerWrapper::SdkKey)
        .field("InterID", &AdsManagerWrapper::InterID)
        .field("RewardedID", &AdsManagerWrapper::RewardedID)
        .field("BannerID", &AdsManagerWrapper::BannerID)
        .field("RectBannerID", &AdsManagerWrapper::RectBannerID)
        .field("AppOpenID", &AdsManagerWrapper::AppOpenID)
        .field("TestDevices", &AdsManagerWrapper::TestDevices)
        .field("_log", &AdsManagerWrapper::_log)
        .field("initializeAtStartup", &AdsManagerWrapper::initializeAtStartup)
        .op("initialize", &AdsManagerWrapper::initialize)
        .op("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
        .op("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
        .op("ShowBanner", &AdsManagerWrapper::showBannerAtCode)
        .op("HideBanner", &AdsManagerWrapper::HideBanner)
        .op("ShowRectBanner", &AdsManagerWrapper::showRectBannerAtCode)
        .op("HideRectBanner", &AdsManagerWrapper::HideRectBanner);
}

}  // namespace ks
