/*
 * Ties the ads of a panel to its being enabled and disabled: callAd makes the requests, at once or
 * after a delay, and onDisable cancels a pending call before it hides the rectangle.
 */
#include "game/ads/show_ads.h"

#include "engine/core/engine.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"

namespace ks {

namespace {
constexpr double kDelaySeconds = 2.5;
}

void ShowAds::onEnable() {
    // The delayed call is known by its name, and onDisable cancels it by the same one, so the
    // strings must match.
    if (quick) callAd();
    else callLater("callAd", kDelaySeconds);
}

void ShowAds::onDisable() {
    // A panel closed within the delay must not leave a rectangle up with nothing to hide it.
    cancelCall("callAd");
    if (dontHideRectAd) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

void ShowAds::callAd() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    // The interstitial is an extra: the rectangle below is requested either way.
    if (isToShowInterstitial) ads->ShowInterstitial();
    ads->ShowRectBanner(AdPosition::BottomRight);
}

void ShowAds::TestingAd() {
    // Unlike callAd, this waits for the plug-in flag and requests no rectangle.
    if (!engine().service<PluginsInitialization>().isPluginInitialized.load()) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

KS_REGISTER_COMPONENT(ShowAds) {
    type.field("quick", &ShowAds::quick)
        .field("isToShowInterstitial", &ShowAds::isToShowInterstitial)
        .field("dontHideRectAd", &ShowAds::dontHideRectAd)
        .op("callAd", &ShowAds::callAd)
        .op("TestingAd", &ShowAds::TestingAd);
}

}  // namespace ks
