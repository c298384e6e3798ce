#pragma once
// Ads_Handler1: on a panel, the medium rectangle (bottom right) while the panel shows, or an
// interstitial when it appears. ads_handler: an interstitial when its object is created.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class Ads_Handler1 : public Component {
public:
    enum class AdType { Banner = 0, Interstitial = 1 };

    void onEnable() override;
    void onDisable() override;
    // Adds 500 to "cash".
    void Reward();

    AdType adType = AdType::Banner;
};

class ads_handler : public Component {
public:
    void onCreate() override;
};

}  // namespace ks

KS_ENUM(ks::Ads_Handler1::AdType, {ks::Ads_Handler1::AdType::Banner, "Banner"},
        {ks::Ads_Handler1::AdType::Interstitial, "Interstitial"});
