/*
 * Carries an ad break from the spacing check to the resumed game. The repeating check and outside
 * callers both enter through ShowAdsInterstitial, which hides the call screen and starts the
 * countdown routine. The routine requests the ad, stops game time and leaves the continue panel up
 * until its button restarts the game. countdownRunning turns away overlapping starts,
 * callHiddenByAd carries the call screen's state through to the button, and a stored flag tells
 * the routine whether the map trigger began it.
 */
#include "game/ads/ads_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/freeride/call_panel.h"

namespace ks {

double AdsPanel::Time1ForAds_local = 0;
Ref<AdsPanel> AdsPanel::Instance;

namespace {

constexpr double kSecondsBetweenAds = 130;

// The spacing follows the engine's unscaled clock: the wall clock while the game is played, and
// the same in a fast-forwarded headless run.
double adClockSeconds(Engine& engine) { return engine.time().unscaledTime(); }

void show(const Ref<SceneObject>& target, bool shown) {
    if (SceneObject* object = target.get()) object->setActive(shown);
}

bool shown(const Ref<SceneObject>& target) { return target && target->activeSelf(); }

// A call counted down to its ring: the screen follows callTime seconds later.
bool callAboutToRing() {
    const CallPanel* phone = CallPanel::Instance.get();
    return phone && phone->callNotify;
}

}  // namespace

void AdsPanel::onCreate() {
    Instance = this;
    show(AfterAdsPanel, false);
}

void AdsPanel::onStart() {
    // Outside free ride no timed check is started, though ShowAdsInterstitial can still be called
    // directly.
    if (decodeGameMode(engine().store()) != GameMode::FreeRide) return;
    // The time is static and outlives the panel, so it is stamped afresh here; otherwise a new
    // scene would inherit the previous one's wait.
    Time1ForAds_local = adClockSeconds(engine());
    callRepeating(&AdsPanel::checkForTimedAd, 5, 5);
}

void AdsPanel::onDestroy() {
    // Clears the reference only if it is still this panel's, so a panel that has since taken over
    // stays registered.
    if (Instance.get() == this) Instance = nullptr;
}

void AdsPanel::checkForTimedAd() {
    const bool callPending = shown(callPanel) || callAboutToRing();
    // Leaving before the time is stamped keeps a due ad due: it is tried again at the next check,
    // 5 seconds later.
    if (callPending || countdownRunning) return;
    const double now = adClockSeconds(engine());
    // Exactly 130 seconds is still too early: with checks at 125, 130 and 135 seconds after the
    // stamp, the ad starts at 135.
    if (now - Time1ForAds_local <= kSecondsBetweenAds) return;
    // Stamped as the countdown starts, so timed ads are spaced from start to start; a trigger's ad
    // does not move this time.
    Time1ForAds_local = now;
    SettingsStore& store = engine().store();
    store.setInt(keys::Adnumber, store.getInt(keys::Adnumber, 0) + 1);
    ShowAdsInterstitial();
}

bool AdsPanel::ShowAdsInterstitial() {
    if (countdownRunning) return false;
    countdownRunning = true;
    // Must be read before the next line hides the screen, or it would be false every time.
    callHiddenByAd = shown(callPanel);
    show(callPanel, false);
    show(Bg, true);
    if (Text* text = AdsText.get()) text->object().setActive(true);
    startRoutine(countdown());
    return true;
}

Routine AdsPanel::countdown() {
    for (int seconds = 3; seconds >= 1; --seconds) {
        const std::string line = "Ads Showing in " + std::to_string(seconds) + " Seconds";
        Log::info("AdsPanel: " + line);
        if (Text* text = AdsText.get()) text->setText(line);
        co_await realSeconds(1);
    }
    SettingsStore& store = engine().store();
    // Read only after the countdown, because the map trigger sets this flag once
    // ShowAdsInterstitial has returned true.
    const bool fromTrigger = store.getInt(keys::ISGamePlayTriggerAds, 0) == 1;
    const bool bike = store.getString(keys::vehicleSelection) == vehicle_kind::Bike;
    if (fromTrigger) {
        // Cleared for every vehicle, not just the bike, so a later timed ad is not taken for a
        // triggered one.
        store.setInt(keys::ISGamePlayTriggerAds, 0);
        if (bike) resetVehicle.invoke();
    }
    show(Bg, false);
    Log::info("AdsPanel: interstitial requested; the game waits behind the continue panel");
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
    if (Text* text = AdsText.get()) text->object().setActive(false);
    engine().time().setTimeScale(0);
    // A call that rang during the countdown comes back after the ad too.
    callHiddenByAd = callHiddenByAd || shown(callPanel);
    show(callPanel, false);
    show(AfterAdsPanel, true);
    if (bike) centreSteering.invoke();
    countdownRunning = false;
}

void AdsPanel::AfterAdsPanel_button() {
    engine().time().setTimeScale(1);
    show(AfterAdsPanel, false);
    // Only a call screen the ad covered comes back: showing it with no call would ring a phone
    // nobody is on.
    if (callHiddenByAd) show(callPanel, true);
    callHiddenByAd = false;
}

KS_REGISTER_COMPONENT(AdsPanel) {
    type.field("Bg", &AdsPanel::Bg)
        .field("AdsText", &AdsPanel::AdsText)
        .field("AfterAdsPanel", &AdsPanel::AfterAdsPanel)
        .field("callPanel", &AdsPanel::callPanel)
        .field("resetVehicle", &AdsPanel::resetVehicle)
        .field("centreSteering", &AdsPanel::centreSteering)
        .op("ShowAdsInterstitial", &AdsPanel::ShowAdsInterstitial)
        .op("AfterAdsPanel_button", &AdsPanel::AfterAdsPanel_button)
        .op("checkForTimedAd", &AdsPanel::checkForTimedAd);
}

}  // namespace ks
