/*
 * Drives the main menu scene through its button paths, keys and pointer, then checks the shown
 * panel, the stored settings, the texts and the scene that follow. The fixture opens the scene
 * before each test, and menu() reads the controller's static Instance, so it is valid only while
 * that scene is loaded. Panels are identified by their index in the controller's list, where 0 is
 * home. Where a test writes a key or a timer field itself, it steps frames before it reads the
 * outcome.
 */
#include "game/menus/main_menu_controller.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/services/url_opener.h"
#include "engine/ui/ui_rect.h"
#include "game/foundation/settings_keys.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

class MainMenuTest : public MenuFixture {
protected:
    // Today's gift already taken, so the gift panel stays out of the menu's way.
    void SetUp() override {
        // This has to come before open(), because the gift panel is decided as the scene starts
        // and a date stored later would miss that.
        store().setString(keys::LastDateTime,
                          toIsoText(engine->clock().localNow(), engine->clock().localOffsetMinutes()));
        open("MainMenu");
    }
    MainMenuController& menu() { return *MainMenuController::Instance; }
    // The one shown panel's index; -1 with none, -2 with more than one.
    int shownPanel() {
        int found = -1;
        // Null entries are skipped. A second shown panel turns the index into -2, and a third
        // keeps it there because -2 is not -1 either.
        for (size_t k = 0; k < menu().panels.size(); ++k)
            if (menu().panels[k] && menu().panels[k]->activeSelf()) found = found == -1 ? int(k) : -2;
        return found;
    }
};

TEST_F(MainMenuTest, PanelButtonsShowTheirPanelAndHomeComesBack) {
    struct Case {
        const char* button;  // on the panel shown before
        int panel;
    };
    // The rows form one walk, 0 to 1, 0, 2, 0, 3 and back to 0, so each button must sit on the
    // panel the row before it left open. Reordering or removing a row breaks the ones after it.
    const Case cases[] = {{"Canvas/Home/Settings", 1}, {"Canvas/Settings/Back", 0}, {"Canvas/Home/Exit", 2},
                          {"Canvas/ExitConfirm/Stay", 0}, {"Canvas/Home/SlotMachine", 3},
                          {"Canvas/SlotMachine/Close", 0}};
    EXPECT_EQ(shownPanel(), 0);
    for (const Case& c : cases) {
        press(c.button);
        EXPECT_EQ(shownPanel(), c.panel) << c.button;
    }
    EXPECT_EQ(store().getInt(keys::cycle), 1) << "\"exit\" sets the cycle key";
}

TEST_F(MainMenuTest, SoundPressedTwiceMutesThenRestoresTheStoredValueAndItsLabel) {
    press("Canvas/Home/Settings");
    struct Step {
        int stored;
        const char* label;
    };
    for (const Step& step : {Step{1, "OFF"}, Step{0, "ON"}}) {
        press("Canvas/Settings/Sound");
        // The fallback of -1 keeps a missing key from passing as the stored 0 of the second press.
        // A stored 1 goes with the label "OFF", so the key means muted.
        EXPECT_EQ(store().getInt(keys::sound, -1), step.stored);
        EXPECT_EQ(textAt("Canvas/Settings/Sound/State"), step.label);
    }
    EXPECT_EQ(store().getInt(keys::music, 0), 0) << "the sound toggle leaves music alone";
}

TEST_F(MainMenuTest, UnlistedNamesChangeNeitherThePanelNorTheStore) {
    press("Canvas/Home/Settings");
    // The snapshot is taken with the settings panel open, so a name that led to panel 0, 2 or 3,
    // or wrote any key, would show up.
    const auto before = store().entries();
    for (const char* name : {"1", "2", "3", "", "Play", "spin", "homeBtnLoad"}) {
        menu().btnEvents(name);
        stepFrames(1);
        EXPECT_EQ(shownPanel(), 1) << name;
        EXPECT_EQ(store().entries(), before) << name;
        EXPECT_EQ(scene(), "MainMenu") << name;
    }
}

TEST_F(MainMenuTest, PlayHandsOverToTheModeScreenThroughTheLoadingScene) {
    press("Canvas/Home/Play");
    // The target scene travels in the store: the menu records it and loads the loading scene,
    // which is the active one a frame after the press.
    EXPECT_EQ(store().getString(keys::NextSceneName), "GameModeSelection");
    EXPECT_EQ(scene(), "LoadingScreen");
}

TEST_F(MainMenuTest, StoreLinksOpenOnlyTheirConfiguredSecureAddresses) {
    press("Canvas/Home/RateUs");
    press("Canvas/Home/MoreApps");
    // A pointer cast gives null for another kind of opener, so the assertion can stop the test
    // before the dereference.
    auto* recorder = dynamic_cast<RecordingUrlOpener*>(&urlOpener(*engine));
    ASSERT_NE(recorder, nullptr);
    const auto& opened = recorder->opened;
    ASSERT_EQ(opened.size(), 2u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    for (const std::string& address : opened) EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_EQ(store().getInt(keys::rated), 1);
}

TEST_F(MainMenuTest, TheCountdownShowsOneSecondAheadAndReArmsTheReelsOnce) {
    store().setInt(keys::spinClick1, 1);
    store().setInt(keys::spinClick2, 1);
    store().setInt(keys::spinClick3, 1);
    menu().sm_timerIsRunning = true;
    // Half a second is more than one frame uses up, so the label still rounds up to 00:00:01 after
    // the first step, and the full second that follows runs the timer out.
    menu().sm_timeRemaining = 0.5f;
    stepFrames(1);
    EXPECT_EQ(textAt("Canvas/Home/SpinTimer/Time"), "00:00:01");
    EXPECT_FALSE(shown("Canvas/Home/SpinTimer/Ready"));
    stepSeconds(1);
    int runOut = 0;
    // Each matching line adds 1, so a message repeated on the frames after the end would raise the
    // count above 1.
    for (const std::string& line : log->infos()) runOut += line == "Time has run out!";
    EXPECT_EQ(runOut, 1);
    // With 9 as the fallback, a removed key would not pass for one reset to 0.
    for (const char* key : {keys::spinClick1, keys::spinClick2, keys::spinClick3}) EXPECT_EQ(store().getInt(key, 9), 0) << key;
    EXPECT_TRUE(shown("Canvas/Home/SpinTimer/Ready"));
    EXPECT_FALSE(shown("Canvas/Home/SpinTimer/Time"));
}

TEST_F(MainMenuTest, DisplayTimeRoundsUpToTheNextWholeSecond) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // Whole values move up as well, so the rule is the floor plus one rather than a plain ceiling:
    // 3599.0 becomes 3600 and shows 01:00:00, while 3661.9 becomes 3662, which is 1 hour, 1 minute
    // and 2 seconds.
    for (const Case& c : {Case{21599.5f, "06:00:00"}, Case{0.3f, "00:00:01"}, Case{59.2f, "00:01:00"},
                          Case{3599.0f, "01:00:00"}, Case{3661.9f, "01:01:02"}}) {
        menu().DisplayTime(c.remaining);
        EXPECT_EQ(textAt("Canvas/Home/SpinTimer/Time"), c.shown) << c.remaining;
    }
}

TEST_F(MainMenuTest, TheCoinBalanceFollowsTheStore) {
    EXPECT_EQ(textAt("Canvas/Coins/Amount"), "0");
    // The key changes without any call to the menu, so the label has to pick the new balance up
    // from the store by the next frame.
    store().setInt(keys::GameRewardS, 1250);
    stepFrames(1);
    EXPECT_EQ(textAt("Canvas/Coins/Amount"), "1250");
}

TEST_F(MainMenuTest, EscapeLeavesAnOpenPanelBeforeItOffersTheExit) {
    press("Canvas/Home/Settings");
    press("escape");
    stepFrames(1);
    EXPECT_EQ(shownPanel(), 0);
    press("escape");
    stepFrames(1);
    EXPECT_EQ(shownPanel(), 2) << "Esc on the home panel asks before leaving";
}

TEST_F(MainMenuTest, APadsBAndAMouseClickWorkTheMenuToo) {
    press("Canvas/Home/Settings");
    press("joystick button 1");  // the pad's B
    stepFrames(1);
    EXPECT_EQ(shownPanel(), 0);
    // A real click: the pointer goes down and up over the settings button.
    const ScreenRect box = engine->findByPath("Canvas/Home/Settings")->getComponent<UiRect>()->screenRect();
    const Vec2 centre(box.x + box.width / 2, box.y + box.height / 2);
    auto& input = engine->service<ScriptedInput>();
    // The pointer rests over the button for a frame before it goes down, and down and up fall on
    // separate frames, so the input is seen as a press followed by a release.
    input.moveMouse(centre);
    stepFrames(1);
    input.mouseButton(0, true);
    stepFrames(1);
    input.mouseButton(0, false);
    stepFrames(2);
    EXPECT_EQ(shownPanel(), 1);
}

}  // namespace
}  // namespace ks::test
