/*
 * Passes the menus' ad requests to the single ads wrapper and does nothing, or answers false, when
 * there is none.
 */
#include "game/menus/common/menu_ads.h"

#include "game/ads/ads_manager_wrapper.h"

namespace ks {

bool adPluginInitialised() {
    const AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    return ads && ads->InitSucceded;
}

bool rewardedVideoReady() {
    const AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    // The initialised check comes first because it also covers a null wrapper; only then is the
    // pointer used.
    return adPluginInitialised() && ads->IsRewardedVideoAvailable();
}

void requestInterstitial() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

void requestTopBanner() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowBanner(AdPosition::TopCenter);
}

}  // namespace ks
