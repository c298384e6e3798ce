#pragma once
// AdsManagerWrapper: the one ad wrapper of the process, between the game and the ad network.
// It initialises the network with the user's consent answer, keeps an interstitial, a rewarded
// video and an app-open ad loaded, shows them on request, places the banners, and turns the
// network's reward callback (which may come from any thread) into a call of the requester's
// completion action on the wrapper's next frame step. Every operation is a no-op until the
// network has reported success; callers never wait for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/platform/ads/ad_service.h"

namespace ks {

class Text;

class AdsManagerWrapper : public Component {
public:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // --- start-up
    // Passes the consent answer to the network, logs "InitCalled", sets the SDK key and the
    // test devices and starts initialisation; "InitSuccess" follows on a later frame.
    void initialize(bool agree);

    // --- full-screen ads
    // Shows the interstitial when one is ready, otherwise starts loading one.
    void ShowInterstitial();
    // Shows a rewarded video when one is ready and remembers the completion action, which runs
    // on the frame after the reward arrives, once, and only while `owner` still exists. When no
    // video is ready a load starts and the action is dropped.
    void ShowRewardedVideo(const Lifetime& owner, std::function<void()> action);
    // True when initialised and a rewarded video is ready.
    bool IsRewardedVideoAvailable() const;
    // Shows the app-open ad when one is ready; starts loading the next in every case.
    void ShowAppOpen();

    // --- banners
    // Creates the banner at a position (adaptive) and shows it.
    void ShowBanner(AdPosition position = AdPosition::TopCenter);
    // Hides the banner.
    void HideBanner();
    // Creates the medium rectangle at a position and shows it.
    void ShowRectBanner(AdPosition position);
    // Hides the medium rectangle.
    void HideRectBanner();

    // --- by position code (6 bottom left, 8 bottom right), for operations named in scenes
    // Shows the banner at the position with that code.
    void showBannerAtCode(int code) { ShowBanner(adPositionFromCode(code)); }
    // Shows the medium rectangle at the position with that code.
    void showRectBannerAtCode(int code) { ShowRectBanner(adPositionFromCode(code)); }

    // --- application focus
    // On a resume more than 30 s after the last check, marks the time and shows an app-open ad.
    void OnApplicationPause(bool paused);

    // --- diagnostics
    // Writes the text to the engine log and, when present, to `_log`.
    void Log(const std::string& text);
    // True when a reward arrived whose action has not yet run.
    bool isRewarded() const;

    // --- configuration; empty ids are taken from content/settings/ads.json
    std::string SdkKey;
    std::string InterID;
    std::string RewardedID;
    std::string BannerID;
    std::string RectBannerID;
    std::string AppOpenID;
    std::vector<std::string> TestDevices;
    Ref<Text> _log;
    // Initialise at start with the stored "IsInitialize" answer (a development setting until
    // the consent screen hands the answer over; from content/settings/ads.json).
    bool initializeAtStartup = false;

    // --- state
    // The network reported successful initialisation (read on the main thread).
    bool InitSucceded = false;

    // The single instance (empty until one exists, and again once it is destroyed).
    static Ref<AdsManagerWrapper> Instance;

private:
    // What the network's thread hands to the frame step; shared so a late callback never
    // touches a destroyed wrapper.
    struct Mailbox;

    AdService* network() const;
    void handleInitialised();
    void payReward();
    void retryFailedLoads();
    void loadFormat(AdFormat format);
    const std::string& unitOf(AdFormat format) const;

    std::shared_ptr<Mailbox> mailbox;
    AdListenerId listenerId = 0;
    bool isTheInstance = false;

    // The completion action of the last rewarded video shown, its owner's life and its show.
    std::function<void()> RewardHandle;
    std::weak_ptr<const void> rewardOwner;
    uint64_t rewardShowId = 0;

    // Per kept format (interstitial, rewarded, app-open): the real time at which a load that got
    // no ad is tried again, -1 when none is due.
    double retryAt[3] = {-1, -1, -1};
};

}  // namespace ks
