/*
 * Ties the medium rectangle to the loading screen being enabled, through the ad wrapper when there
 * is one.
 */
#include "game/ads/loading_screen_ads.h"

#include "game/ads/ads_manager_wrapper.h"

namespace ks {

void LoadingScreenAds::onEnable() {
    if (istopEnable) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowRectBanner(AdPosition::BottomRight);
}

void LoadingScreenAds::onDisable() {
    // Does not look at istopEnable, so setting it while the screen is up cannot leave the
    // rectangle behind.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

KS_REGISTER_COMPONENT(LoadingScreenAds) {
    type.field("showBanner", &LoadingScreenAds::showBanner).field("istopEnable", &LoadingScreenAds::istopEnable);
}

}  // namespace ks
