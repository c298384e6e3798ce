/*
 * Requests the chosen ad as its panel is enabled, and does nothing without a wrapper.
 */
#include "game/ads/on_event_ad.h"

#include "game/ads/ads_manager_wrapper.h"

namespace ks {

void OnEventAd::onEnable() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    if (type == AdType::Int) ads->ShowInterstitial();
    else ads->ShowRectBanner(AdPosition::BottomLeft);
}

void OnEventAd::onDisable() {
    // An interstitial panel never put up a rectangle, so it leaves alone one that another screen
    // may be showing.
    if (type != AdType::RectBanner) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

KS_REGISTER_COMPONENT(OnEventAd) { type.field("type", &OnEventAd::type); }

}  // namespace ks
