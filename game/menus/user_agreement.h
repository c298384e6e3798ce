#pragma once
// UserAgreement: the consent screen, the first scene of every start. It asks once for the user's
// agreement to the privacy policy, starts the ad wrapper with the answer, resets the per-start
// reward flags, schedules the come-back reminder one hour ahead and, 11 s after the answer (at
// once when an earlier start agreed), opens the main-menu cut scene. A skip input during the
// wait (Enter, Space, a click, a pad button) opens it at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

struct notificationData {
    std::string Line1;  // title
    std::string Line2;  // body
};

class UserAgreement : public Component {
public:
    void onStart() override;
    void onFrame() override;

    // --- the dialog's buttons
    // Agree: remembers the consent, sets the bike as the first vehicle kind, starts the hand-off.
    void Ok();
    // Decline: remembers the refusal (asked again next start) and starts the hand-off.
    void No();
    // Opens the privacy policy.
    void PrivacyPolicy();

    // --- the timed hand-off
    // Starts the ad wrapper, resets the reward flags and opens the cut scene 11 s later. Runs
    // once per scene, however often the buttons are pressed.
    void switchScreen();
    // Does nothing (kept for scenes that bind it).
    void BannerFunction() {}
    // True once the hand-off has started.
    bool handingOff() const { return started; }

    std::vector<notificationData> notificationString;
    std::string policy;  // empty: the "privacyPolicy" address of content/settings/menus.json
    std::string TestDeviceId;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> DialgouePrivacyPolicy;

    static constexpr double kFirstWait = 6;     // after the answer, before adOpenFunc
    static constexpr double kLadingWaits = 5;   // lading: 3 s, then 2 s
    static constexpr double kReminderDelay = 3600;
    static constexpr int kReminderId = 1;
    static constexpr const char* kReminderChannel = "1111";

private:
    Routine handOff();
    void scheduleReminder();
    void leave();
    bool started = false;
    bool leaving = false;
    uint64_t answerFrame = 0;
};

}  // namespace ks

KS_RECORD(ks::notificationData) {
    r.field("Line1", &ks::notificationData::Line1).field("Line2", &ks::notificationData::Line2);
}
