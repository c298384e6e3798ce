/*
 * Runs the consent scene by button, method call and key press, then checks the stored answer, the
 * visible panels and the scene reached. Time moves only by the seconds or frames a test steps, so
 * a wait is checked just before and just after its end. The table test calls recreate() before
 * each case, and its expectations need a store without the previous answers. The reminder tests
 * read the pending notifications from the engine's own service.
 */
#include "game/menus/user_agreement.h"

#include <gtest/gtest.h>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "engine/platform/services/local_notifications.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

class UserAgreementTest : public MenuFixture {
protected:
    // Dereferences the lookup unchecked, so a scene holding a UserAgreement must be open first.
    UserAgreement& agreement() { return *engine->findComponent<UserAgreement>(); }
    const std::vector<LocalNotification>& reminders() { return localNotifications(*engine).pending(); }
};

// What the player does on the consent screen, and where the start leads.
struct ConsentCase {
    const char* name;
    bool agreedBefore;
    const char* answer;  // a button to press one second in, or nullptr
    bool dialogShown;
    // Also the IsInitialize value expected on a first start: 1 after agreeing, 0 after declining.
    int userConsent;
    bool loadingShown;
};

TEST_F(UserAgreementTest, EachStartAnswersOnceAndOpensTheCutScene11SecondsLater) {
    const ConsentCase cases[] = {
        {"first start, agree", false, "Canvas/Dialog/Agree", true, 1, true},
        {"first start, decline", false, "Canvas/Dialog/Decline", true, 0, false},
        {"second start after agreeing", true, nullptr, false, 1, true},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        recreate(testConfig());
        // Stored before the scene opens, so that its start finds the earlier agreement.
        if (c.agreedBefore) store().setInt(keys::UserConsent, 1);
        open("Consent");
        EXPECT_EQ(shown("Canvas/Dialog"), c.dialogShown);
        if (c.answer) {
            stepSeconds(1);
            press(c.answer);
        }
        EXPECT_EQ(store().getInt(keys::UserConsent), c.userConsent);
        // On the second start nothing is pressed, so IsInitialize stays 0 although UserConsent is
        // 1.
        EXPECT_EQ(store().getInt(keys::IsInitialize), c.agreedBefore ? 0 : c.userConsent);
        EXPECT_EQ(shown("Canvas/Loading"), c.loadingShown);
        EXPECT_FALSE(shown("Canvas/Dialog"));
        EXPECT_EQ(store().getString(keys::vehicleSelection), c.userConsent && !c.agreedBefore ? "Bike" : "");
        // The default of 7 tells a stored 0 from a missing key: a start that wrote no Retry would
        // read 7.
        EXPECT_EQ(store().getInt(keys::Retry, 7), 0);
        // Steps to 10.8 s, then 0.4 s more to 11.2 s, counted from the answer, or from the opening
        // when no dialog appears. A decline leads to the cut scene just as an agreement does.
        stepSeconds(UserAgreement::kFirstWait + UserAgreement::kLadingWaits - 0.2);
        EXPECT_EQ(scene(), "Consent") << "left before the 11 s hand-off";
        stepSeconds(0.4);
        EXPECT_EQ(scene(), "MainMenu CutScene");
    }
}

TEST_F(UserAgreementTest, ADeclinedConsentIsAskedAgainAtTheNextStart) {
    open("Consent");
    press("Canvas/Dialog/Decline");
    recreate(testConfig());
    open("Consent");
    EXPECT_TRUE(shown("Canvas/Dialog"));
    // Longer than the 11 s hand-off, so one that ran without an answer would have left the scene
    // by now.
    stepSeconds(12);
    EXPECT_EQ(scene(), "Consent") << "an unanswered dialog waits";
}

TEST_F(UserAgreementTest, ASecondTapDuringTheHandOffChangesNothing) {
    open("Consent");
    UserAgreement& screen = agreement();
    screen.Ok();
    stepSeconds(3);
    screen.No();
    screen.Ok();
    EXPECT_EQ(store().getInt(keys::UserConsent), 1) << "the later decline must not undo the agreement";
    EXPECT_EQ(store().getInt(keys::IsInitialize), 1);
    // The wait runs from the first tap: a restarted hand-off would still be waiting at 11.2 s.
    stepSeconds(8.2);
    EXPECT_EQ(scene(), "MainMenu CutScene");
}

TEST_F(UserAgreementTest, EveryStartSchedulesOneReminderAnHourAheadOnItsChannel) {
    // The engine is kept between the two starts, so the schedule count grows to 2 while the
    // pending list must stay at one entry.
    for (int start = 1; start <= 2; ++start) {
        open("Consent");
        ASSERT_EQ(reminders().size(), 1u) << "start " << start << " replaces the last reminder";
        EXPECT_EQ(localNotifications(*engine).scheduleCount(), start) << "every start schedules anew";
        const LocalNotification& reminder = reminders().front();
        EXPECT_EQ(reminder.channel, "1111");
        EXPECT_EQ(reminder.id, UserAgreement::kReminderId);
        EXPECT_FALSE(reminder.title.empty());
        EXPECT_FALSE(reminder.text.empty());
        // Tick difference over ticks per second gives seconds; an hour is 3600, and the margin of
        // 5 covers clock time passing between the scheduling and this check.
        const double ahead = double(reminder.fireAt.ticks() - engine->clock().utcNow().ticks()) / DateTime::TicksPerSecond;
        EXPECT_NEAR(ahead, 3600, 5);
    }
}

TEST_F(UserAgreementTest, AnEmptyReminderListSkipsTheReminderWithAWarning) {
    // This scene has only the component, without reminder texts or buttons, which is why the
    // answer below calls Ok() directly.
    loadScene(R"({"objects": [{"name": "Agreement", "components": [{"type": "UserAgreement"}]}]})");
    stepFrames(2);
    EXPECT_TRUE(reminders().empty());
    EXPECT_TRUE(log->contains("no reminder texts configured"));
    agreement().Ok();
    stepSeconds(11.2);
    EXPECT_EQ(scene(), "MainMenu CutScene") << "the hand-off runs without a reminder";
}

TEST_F(UserAgreementTest, TheSkipInputsShortenTheWaitOnlyAfterAnAnswer) {
    open("Consent");
    // On the dialog Enter belongs to the focus: the first shows it, the next presses agree. Neither is a skip.
    press("return");
    stepFrames(2);
    EXPECT_EQ(store().getInt(keys::UserConsent), 0);
    press("return");
    stepFrames(2);
    EXPECT_EQ(store().getInt(keys::UserConsent), 1);
    // Two more frames show that the Enter which agreed is not also taken as a skip.
    stepFrames(2);
    EXPECT_EQ(scene(), "Consent");
    press("space");
    stepFrames(1);
    EXPECT_EQ(scene(), "MainMenu CutScene");
}

}  // namespace
}  // namespace ks::test
