#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.h"
#include "game/hud/ui_controller.h"
#include "game/race/lap_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_service.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

const char* kPause = "Gameplay/ObjectReferences/Panels/Pause";

// A released race in the racing scene as it ships, paused and resumed from the keyboard and pad.
class PauseKeysTest : public RacingSceneFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openReleasedRace(vehicle_kind::Bike)); }
    void tap(const char* key) {
        engine->service<ScriptedInput>().tapKey(key);
        stepFrames(2);
    }
    bool paused() { return object(kPause).activeInHierarchy() && engine->time().timeScale() == 0; }
    FocusNavigator& focus() { return engine->service<UiService>().navigator(); }
    const SceneObject* focused() {
        const Selectable* widget = focus().focused();
        return widget ? &widget->object() : nullptr;
    }
};

TEST_F(PauseKeysTest, TheSameKeyPausesAndResumesAndTheClockStandsStillBetween) {
    for (const char* key : {"escape", "p", "joystick button 7"}) {
        SCOPED_TRACE(key);
        tap(key);
        ASSERT_TRUE(paused());
        const double clock = engine->time().gameTime();
        stepSeconds(2);
        EXPECT_DOUBLE_EQ(engine->time().gameTime(), clock) << "paused, the game clock stands still";
        tap(key);
        EXPECT_FALSE(paused());
        EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
        stepSeconds(0.5);
        EXPECT_GT(engine->time().gameTime(), clock);
    }
}

TEST_F(PauseKeysTest, OnceTheRaceIsOverTheKeysLeaveTheResultAlone) {
    RaceManager::Instance->start_timer = false;  // what the finish or a failure does
    engine->time().setTimeScale(0);               // a lost race stands still behind its panel
    tap("escape");
    tap("escape");
    EXPECT_FALSE(object(kPause).activeInHierarchy());
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 0.0) << "no resume unfreezes the lost race";
}

TEST_F(PauseKeysTest, ArrowsMoveAVisibleFocusAndEnterPressesTheFocusedButton) {
    tap("escape");
    ASSERT_TRUE(paused());
    ASSERT_EQ(focused(), &object(std::string(kPause) + "/Resume")) << "the focus opens on RESUME";
    EXPECT_TRUE(focus().focusVisible());
    tap("down");
    EXPECT_EQ(focused(), &object(std::string(kPause) + "/Retry"));
    tap("up");
    EXPECT_EQ(focused(), &object(std::string(kPause) + "/Resume"));
    tap("up");
    EXPECT_EQ(focused(), &object(std::string(kPause) + "/Resume")) << "nothing above RESUME";
    // Down past HOME reaches the row of toggles, and right walks along it.
    tap("down");
    tap("down");
    tap("down");
    const SceneObject* row = focused();
    tap("right");
    EXPECT_NE(focused(), row);
    tap("up");
    tap("up");
    tap("up");
    tap("up");
    EXPECT_EQ(focused(), &object(std::string(kPause) + "/Resume"));
    tap("return");
    EXPECT_FALSE(paused()) << "Enter on RESUME resumes";
}

// The pad alone: Start opens the pause, the d-pad moves, A presses, and Start closes it again.
TEST_F(PauseKeysTest, APadOpensWalksPressesAndClosesThePause) {
    tap("joystick button 7");
    ASSERT_TRUE(paused());
    tap("joystick button 12");
    EXPECT_EQ(focused(), &object(std::string(kPause) + "/Retry"));
    tap("joystick button 11");
    tap("joystick button 0");
    EXPECT_FALSE(paused()) << "A on RESUME resumes";
    tap("joystick button 7");
    ASSERT_TRUE(paused());
    tap("joystick button 7");
    EXPECT_FALSE(paused());
}

// A lost race stands still behind its panel; the keys walk its row of buttons from the left
// and Enter on RETRY leaves it with normal time.
TEST_F(PauseKeysTest, TheFailPanelTakesTheFocusAndEnterOnRetryLeavesIt) {
    const std::string fail = "Gameplay/ObjectReferences/Results/LevelFail";
    ASSERT_TRUE(LapManager::Instance);
    LapManager::Instance->levelFail();
    stepFrames(3 * 60);  // the buttons come in one after another, on real time
    ASSERT_TRUE(object(fail).activeInHierarchy());
    tap("right");  // the first key shows the focus where the panel put it
    EXPECT_EQ(focused(), &object(fail + "/Home")) << "the panel opens on its top-left button";
    tap("right");
    tap("right");
    EXPECT_EQ(focused(), &object(fail + "/Retry"));
    tap("return");
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0) << "RETRY restores normal time";
}

// The rate prompt and the video notice close with back (Esc, Backspace, pad B) as with their
// LATER and OK buttons; the slot their button shows is what is left.
TEST_F(PauseKeysTest, BackClosesTheRatePromptAndTheVideoNotice) {
    struct Case {
        int slot;
        const char* panel;
        const char* key;
        int after;
    };
    const Case cases[] = {{3, "RatePrompt", "escape", 1}, {3, "RatePrompt", "joystick button 1", 1},
                          {6, "VideoFailed", "backspace", 0}, {6, "VideoFailed", "escape", 0}};
    RaceManager::Instance->start_timer = false;  // both come up once the race is over
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.key);
        UIController::instance->activatingPanels(c.slot);
        stepFrames(1);
        const std::string panel = std::string("Gameplay/ObjectReferences/Panels/") + c.panel;
        ASSERT_TRUE(object(panel).activeInHierarchy());
        tap(c.key);
        EXPECT_FALSE(object(panel).activeInHierarchy());
        EXPECT_TRUE(UIController::instance->panels[size_t(c.after)]->activeInHierarchy());
        EXPECT_FALSE(object(kPause).activeInHierarchy()) << "back closed the notice and opened nothing";
    }
}

// While racing, the arrows steer: no HUD button takes the focus, and Enter presses nothing.
TEST_F(PauseKeysTest, WhileRacingTheArrowsLeaveTheHudButtonsAlone) {
    for (const char* key : {"left", "right", "up", "down", "return"}) tap(key);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_FALSE(paused());
}

}  // namespace
}  // namespace ks::test
