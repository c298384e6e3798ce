/*
 * Links panels and objects to the ads wrapper through their lifecycle hooks, and adds a cash
 * reward to the settings store. Without a live wrapper the hooks do nothing.
 */
#include "game/ads/ads_handler1.h"

#include "engine/core/engine.h"
#include "engine/core/store/settings_store.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void Ads_Handler1::onEnable() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads) return;
    if (adType == AdType::Banner) ads->ShowRectBanner(AdPosition::BottomRight);
    else ads->ShowInterstitial();
}

void Ads_Handler1::onDisable() {
    // Only the banner type put up something that must be taken down with the panel.
    if (adType != AdType::Banner) return;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

void Ads_Handler1::Reward() {
    SettingsStore& store = engine().store();
    // An absent balance counts as 0, so the first reward stores 500.
    store.setInt(keys::cash, store.getInt(keys::cash, 0) + 500);
}

void ads_handler::onCreate() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

KS_REGISTER_COMPONENT(Ads_Handler1) {
    type.field("adType", &Ads_Handler1::adType).op("Reward", &Ads_Handler1::Reward);
}
KS_REGISTER_COMPONENT(ads_handler) {}

}  // namespace ks
