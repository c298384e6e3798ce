/*
 * Runs the consent gate: it reads the stored answer at the start, shows either the dialog or the
 * loading panel, and leads each path into one hand-off to the main-menu cut scene. Both answers
 * write their settings first and then call switchScreen, because the ad wrapper is started there
 * from the stored IsInitialize value. The hand-off is a routine of fixed waits that onFrame can
 * cut short, and both ways end in leave. Two flags keep the stages single: started blocks a second
 * answer, leaving a second scene load.
 */
#include "game/menus/user_agreement.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/platform/services/local_notifications.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/cut_scene_skip.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/show.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_links.h"

namespace ks {

void UserAgreement::onStart() {
    SettingsStore& store = engine().store();
    store.setInt(keys::Retry, 0);
    if (store.getInt(keys::UserConsent, 0) != 0) {
        // Consent from an earlier start skips the dialog but not the hand-off: the same waits run,
        // counted from here, and IsInitialize still holds what was stored before.
        show(DialgouePrivacyPolicy, false);
        show(loadingPanel, true);
        switchScreen();
    } else {
        show(DialgouePrivacyPolicy, true);
        show(loadingPanel, false);
    }
    stopAllMusic();
    scheduleReminder();
}

void UserAgreement::scheduleReminder() {
    // A uniform pick from an empty list has nothing to pick: no reminder this start.
    if (notificationString.empty()) {
        Log::warning("UserAgreement: no reminder texts configured; no reminder scheduled");
        return;
    }
    const int pick = engine().random().range(0, int(notificationString.size()));
    const notificationData& entry = notificationString[size_t(pick)];
    // The delay counts from the start of this scene, not from the answer, since onStart schedules
    // before a button can be pressed.
    localNotifications(engine()).schedule(entry.Line1, entry.Line2, engine().clock().utcNow().addSeconds(kReminderDelay),
                                          kReminderChannel, kReminderId);
}

void UserAgreement::Ok() {
    // A second tap on either button (or both) while the first answer hands off changes nothing.
    if (started) return;
    playClick();
    engine().service<PluginsInitialization>().isConsent = true;
    SettingsStore& store = engine().store();
    // Only agreeing in the dialog sets the vehicle kind; a start with stored consent never comes
    // here and keeps the last choice.
    store.setString(keys::vehicleSelection, vehicle_kind::Bike);
    show(DialgouePrivacyPolicy, false);
    store.setInt(keys::UserConsent, 1);
    store.setInt(keys::IsInitialize, 1);
    store.save();
    show(loadingPanel, true);
    switchScreen();
}

void UserAgreement::No() {
    if (started) return;
    playClick();
    engine().service<PluginsInitialization>().isConsent = false;
    show(DialgouePrivacyPolicy, false);
    SettingsStore& store = engine().store();
    store.setInt(keys::UserConsent, 0);
    // Has to be stored before switchScreen, which compares it with 1 for the value it gives the ad
    // wrapper.
    store.setInt(keys::IsInitialize, 0);
    store.save();
    switchScreen();
}

void UserAgreement::PrivacyPolicy() {
    playClick();
    // An address set on the component wins over the configured link. Reading the policy leaves
    // started alone, so the dialog still waits for its answer.
    if (policy.empty()) openConfiguredLink(engine(), "privacyPolicy");
    else openSecureAddress(engine(), policy);
}

void UserAgreement::switchScreen() {
    if (started) return;
    started = true;
    // Remembers the frame of the answer for onFrame: answered in frame 120, a skip input counts
    // from frame 121 on.
    answerFrame = engine().time().frameCount();
    SettingsStore& store = engine().store();
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->initialize(store.getInt(keys::IsInitialize, 0) == 1);
    store.setInt(keys::SpecialRewardBike, 0);
    store.setInt(keys::SpecialRewardRacingLevel, 0);
    store.setInt(keys::SpecialRewardSuperLevel, 0);
    startRoutine(handOff());
}

void UserAgreement::onFrame() {
    // The skip inputs only shorten the wait once an answer is in: on the dialog they are presses.
    // The press that answered (Enter on a focused button) is not also a skip.
    if (!started || leaving || engine().time().frameCount() == answerFrame) return;
    if (!cutSceneSkipPressed(engine().service<InputService>())) return;
    // Ends the pending waits of handOff, so that only this path goes on to leave.
    stopAllRoutines();
    leave();
}

Routine UserAgreement::handOff() {
    // The waits add up to 6 + 3 + 2 = 11 s.
    co_await seconds(kFirstWait);
    // adOpenFunc, then lading: 3 s and 2 s.
    co_await seconds(3);
    co_await seconds(2);
    leave();
}

void UserAgreement::leave() {
    if (leaving) return;
    leaving = true;
    engine().scenes().loadScene(scenes::MainMenuCutScene);
}

KS_REGISTER_COMPONENT(UserAgreement) {
    type.field("notificationString", &UserAgreement::notificationString)
        .field("policy", &UserAgreement::policy)
        .field("TestDeviceId", &UserAgreement::TestDeviceId)
        .field("loadingPanel", &UserAgreement::loadingPanel)
        .field("DialgouePrivacyPolicy", &UserAgreement::DialgouePrivacyPolicy)
        .op("Ok", &UserAgreement::Ok)
        .op("No", &UserAgreement::No)
        .op("PrivacyPolicy", &UserAgreement::PrivacyPolicy)
        .op("switchScreen", &UserAgreement::switchScreen)
        .op("BannerFunction", &UserAgreement::BannerFunction);
}

}  // namespace ks
