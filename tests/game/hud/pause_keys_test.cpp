#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.h"
#include "game/hud/panel_focus.h"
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
    PanelFocus& focus() { return *object(kPause).getComponent<PanelFocus>(); }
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
    SceneObject& marker = object(std::string(kPause) + "/Focus");
    ASSERT_EQ(focus().focused(), &object(std::string(kPause) + "/Resume")) << "the focus opens on RESUME";
    EXPECT_TRUE(marker.activeSelf());
    tap("down");
    EXPECT_EQ(focus().focused(), &object(std::string(kPause) + "/Retry"));
    tap("up");
    EXPECT_EQ(focus().focused(), &object(std::string(kPause) + "/Resume"));
    tap("up");
    EXPECT_EQ(focus().focused(), &object(std::string(kPause) + "/Resume")) << "nothing above RESUME";
    // Down past HOME reaches the row of toggles, and right walks along it.
    tap("down");
    tap("down");
    tap("down");
    const SceneObject* row = focus().focused();
    tap("right");
    EXPECT_NE(focus().focused(), row);
    tap("up");
    tap("up");
    tap("up");
    tap("up");
    EXPECT_EQ(focus().focused(), &object(std::string(kPause) + "/Resume"));
    tap("return");
    EXPECT_FALSE(paused()) << "Enter on RESUME resumes";
}

}  // namespace
}  // namespace ks::test
