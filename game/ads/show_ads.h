#pragma once
// ShowAds: on a panel, shows an interstitial (when asked) and the medium rectangle at the bottom
// right when the panel appears, at once or 2.5 s later, and hides the rectangle when the panel
// goes away.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class ShowAds : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    // Shows the interstitial (when isToShowInterstitial) and the medium rectangle at bottom right.
    void callAd();
    // Shows an interstitial when an ad plug-in reported ready.
    void TestingAd();

    bool quick = false;
    bool isToShowInterstitial = false;
    bool dontHideRectAd = false;
};

}  // namespace ks
