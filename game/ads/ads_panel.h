#pragma once
// AdsPanel: the free-ride interstitial. Every 5 seconds it checks whether 130 seconds have passed
// since the scene started or the last timed ad and, unless a phone call is ringing, counts
// "Ads Showing in 3 / 2 / 1 Seconds" down in real time, shows an interstitial and pauses the
// game behind a continue panel. The map's ad trigger starts the same countdown; only one
// countdown runs at a time, so overlapping starts cannot stack.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class Text;

class AdsPanel : public Component {
public:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // The timed check (every 5 s in free ride).
    void checkForTimedAd();
    // Starts the countdown to an interstitial; false when one is already counting down.
    bool ShowAdsInterstitial();
    // The continue button of the panel shown after the ad: the game runs again.
    void AfterAdsPanel_button();
    // True while a countdown runs.
    bool countingDown() const { return countdownRunning; }

    Ref<SceneObject> Bg;
    Ref<Text> AdsText;
    Ref<SceneObject> AfterAdsPanel;
    // The phone-call screen: hidden while an ad runs and shown again after it when it was showing;
    // a call is pending while it shows.
    Ref<SceneObject> callPanel;
    // Wired in the scene to the free ride's vehicle: what puts the bike back at its reset point
    // after an ad the map trigger started, and what centres its steering after every ad.
    EventList resetVehicle;
    EventList centreSteering;

    // When the last timed ad (or the check loop) started, in the engine's unscaled seconds.
    static double Time1ForAds_local;
    static Ref<AdsPanel> Instance;

private:
    Routine countdown();

    bool countdownRunning = false;
    // The call screen showed when the ad hid it.
    bool callHiddenByAd = false;
};

}  // namespace ks
