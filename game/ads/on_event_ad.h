#pragma once
// OnEventAd: on a panel, shows an interstitial or the medium rectangle (bottom left) when the
// panel appears; the rectangle goes away with the panel.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class OnEventAd : public Component {
public:
    enum class AdType { RectBanner = 0, Int = 1 };

    void onEnable() override;
    void onDisable() override;

    AdType type = AdType::RectBanner;
};

}  // namespace ks

KS_ENUM(ks::OnEventAd::AdType, {ks::OnEventAd::AdType::RectBanner, "RectBanner"}, {ks::OnEventAd::AdType::Int, "Int"});
