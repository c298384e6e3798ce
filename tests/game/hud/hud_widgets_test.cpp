/*
 * Checks the smaller HUD parts one at a time: clock text, mission countdown, throw indicator,
 * stick attack, intro hand-over, revive choice, completion panel and win particles. Parts that the
 * fixture's scene doesn't have are created in the running engine and wired into the public fields
 * of the component that uses them. Timed behaviour is checked with stepSeconds just before and
 * just after the moment it is due, so the steps in a test add up and changing one shifts the later
 * checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_complete_panel_animator.h"
#include "game/hud/win_particle_script.h"
#include "tests/game/hud/hud_fixture.h"

namespace ks::test {
namespace {

class HudWidgetsTest : public HudFixture {};

TEST(MissionClockText, ShowsMinutesSecondsAndMillisecondsOneSecondAhead) {
    struct Case {
        float seconds;
        const char* text;
    };
    // One second is added first, then the parts are cut, not rounded: 125.25 becomes 126.25, which
    // is 2 minutes, 6 seconds and 250 thousandths. For -1 the sum is 0, and 0.9999 gives 999
    // thousandths instead of rolling over to the next second.
    const Case cases[] = {{59.5f, "01:00:500"}, {0.0f, "00:01:000"}, {-1.0f, "00:00:000"}, {125.25f, "02:06:250"},
                          {0.9999f, "00:01:999"}};
    for (const Case& c : cases) EXPECT_EQ(missionClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(HudWidgetsTest, TheMissionCountdownShowsOnTheCurrentMissionsHudAndEndsInTheFailPanel) {
    // Picks the entry of missionUI by index, so 1 means the second HUD; it is stored before the
    // scene opens.
    store().setInt(keys::Missions, 1);
    UIController& hud = openRace();
    SceneObject& missions = engine->createObject("Missions");
    std::vector<Ref<SceneObject>> huds;
    for (int i = 0; i < 2; ++i) {
        SceneObject& mission = engine->createObject("Mission " + std::to_string(i), &missions);
        // The clock is a Text on a child of the mission's HUD object, which is where the time is
        // expected below.
        engine->createObject("Clock", &mission).addComponent<Text>();
        huds.emplace_back(&mission);
    }
    SceneObject& fail = engine->createObject("Fail");
    fail.setActive(false);
    UIManager& references = *object("ObjectReferences").getComponent<UIManager>();
    references.missionUI = huds;
    references.failPanel = &fail;

    hud.DisplayTime(59.5f);
    EXPECT_EQ(hudText(&object("Missions/Mission 1/Clock")), "01:00:500");
    EXPECT_EQ(hudText(&object("Missions/Mission 0/Clock")), "");

    hud.hasTimerCurrent = hud.timerStart = true;
    hud.timeRemaining = 0.5f;
    // 0.5 - 0.25 leaves 0.25 seconds, so the panel must still be off; the next 0.3 crosses zero.
    stepSeconds(0.25);
    EXPECT_FALSE(fail.activeSelf());
    stepSeconds(0.3);
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_FALSE(hud.timerStart);
    // Exact equality: 0.55 seconds have passed against 0.5, and the remainder must be held at 0
    // rather than reach -0.05.
    EXPECT_EQ(hud.timeRemaining, 0.0f);
}

TEST_F(HudWidgetsTest, TheThrowIndicatorIsSafeForAnyCount) {
    UIController& hud = openRace();
    struct Case {
        int k;
        int shownChild;
    };
    // The count is clamped to the four pictures, 0 to 3: 4 and 1,000,000 show T3, -5 shows T0.
    // Checking the four children each time also proves that the previous picture was turned off.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{1'000'000, 3}, Case{-5, 0}}) {
        hud.activatingStick(c.k);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown("ObjectReferences/Throws/T" + std::to_string(i)), i == c.shownChild) << "k " << c.k;
    }
}

TEST_F(HudWidgetsTest, TheStickAttackWaitsEightWholeSecondsAndIgnoresAHeldButton) {
    UIController& hud = openRace();
    // stickEvent receives no rider, so the test supplies a tagged player with an Animator below it
    // to take the trigger.
    SceneObject& player = engine->createObject("Player");
    player.setTag("Player");
    Animator* rider = engine->createObject("Rider", &player).addComponent<Animator>();
    // No frame is stepped after this, so timer keeps the value written here.
    hud.timer = 7.9f;
    hud.stickEvent(false);
    EXPECT_FALSE(rider->getTrigger("ShieldATTACK"));
    hud.timer = 8.0f;
    // true stands for a button still held. The ignored call must not use up the wait, as the next
    // one succeeds without timer being set again.
    hud.stickEvent(true);
    EXPECT_FALSE(rider->getTrigger("ShieldATTACK"));
    hud.stickEvent(false);
    EXPECT_TRUE(rider->getTrigger("ShieldATTACK"));
}

TEST_F(HudWidgetsTest, ACompletedVideoGivesEveryThrowBackAndNormalTime) {
    UIController& hud = openRace();
    // Three throws used, slot 6 up and time stopped, so the values checked below all have to
    // change.
    hud.attack_counter = 3;
    hud.activatingStick(3);
    hud.activatingPanels(6);
    engine->time().setTimeScale(0);
    hud.onRewardedVideoComplete();
    EXPECT_EQ(hud.attack_counter, 0);
    EXPECT_TRUE(shown("ObjectReferences/Throws/T0"));
    EXPECT_EQ(shownSlot(), 0);
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
}

TEST_F(HudWidgetsTest, SkippingTheIntroGivesTheRaceItsCanvasAndCountdownAndRemovesTheIntro) {
    UIController& hud = openRace();
    // Additive loading keeps the Race scene, so hud stays valid while the intro's objects join it.
    ASSERT_TRUE(engine->scenes().loadDocumentNow(nlohmann::json::parse(R"({"objects": [
        {"name": "RaceCanvas"}, {"name": "Skip", "active": false}, {"name": "Countdown", "active": false},
        {"name": "Intro", "children": [{"name": "Director", "components": [{"type": "CanvasOn_OFF",
            "Canvas": "RaceCanvas", "SkipIntroButton": "Skip", "intro": "Intro/Director", "countdown": "Countdown"}]}]}]})"),
        "scenes/Intro.json", LoadMode::Additive));
    // The intro component gets a frame to take over: the skip button comes up and the race canvas
    // goes.
    stepFrames(1);
    EXPECT_TRUE(shown("Skip"));
    EXPECT_FALSE(shown("RaceCanvas"));

    hud.SkipIntroButton();
    EXPECT_FALSE(shown("Skip"));
    EXPECT_TRUE(shown("RaceCanvas"));
    // The canvas and the button switch within the call; the removal of the intro and the start of
    // the countdown are checked one frame later.
    stepFrames(1);
    // The intro field names the Director child, yet its parent Intro has to go as well.
    EXPECT_EQ(engine->find("Intro"), nullptr);
    EXPECT_TRUE(shown("Countdown"));
    // The shared instance must end with the intro, or a later skip would reach for an object that
    // is gone.
    EXPECT_FALSE(CanvasOn_OFF::instance);
    hud.SkipIntroButton();  // nothing left to hand over
}

TEST_F(HudWidgetsTest, DecliningTheReviveShowsTheMissionFailedPanelAndRestartingHidesIt) {
    UIController& hud = openRace();
    SceneObject& revive = engine->createObject("Revive");
    SceneObject& failed = engine->createObject("MissionFailed");
    failed.setActive(false);
    hud.RevivePanel = &revive;
    hud.missionFailed = &failed;
    hud.hasTimerCurrent = hud.timerStart = true;
    hud.timeRemaining = 20;
    // Active in the scene, so it is switched off to make its return visible.
    object("ObjectReferences/Ads321").setActive(false);

    hud.noWatchAd();
    EXPECT_FALSE(revive.activeSelf());
    EXPECT_TRUE(failed.activeSelf());
    EXPECT_TRUE(shown("ObjectReferences/Ads321"));
    // Long enough to tell: a countdown still running would read 19 after this second.
    stepSeconds(1);
    EXPECT_FLOAT_EQ(hud.timeRemaining, 20.0f);  // the countdown stopped

    hud.restartBtnOfCurrentMission();
    EXPECT_FALSE(failed.activeSelf());
}

// A completion panel with three widgets starting off screen and three targets.
class CompletePanelTest : public HudFixture {
protected:
    // The panel is off while it is filled, so the entrance doesn't begin before a test activates
    // it. Widget i and target i share an index in the two lists and the same height, so a widget
    // travels sideways from x -2000 to 0.
    void SetUp() override {
        panel = &engine->createObject("Panel");
        panel->setActive(false);
        auto* animator = panel->addComponent<UiCompletePanelAnimator>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& widget = engine->createObject("Widget " + std::to_string(i), panel);
            widget.transform().setPosition({-2000, 100.0f * i, 0});
            SceneObject& target = engine->createObject("Target " + std::to_string(i), panel);
            target.transform().setPosition({0, 100.0f * i, 0});
            animator->ObjectstoAnimate.emplace_back(&widget);
            animator->Objectsposes.emplace_back(&target);
        }
    }
    // Which widgets are up.
    std::vector<bool> up() {
        std::vector<bool> result;
        for (int i = 0; i < 3; ++i) result.push_back(object("Panel/Widget " + std::to_string(i)).activeSelf());
        return result;
    }
    // Set in SetUp; the object belongs to the engine, so nothing is deleted here.
    SceneObject* panel = nullptr;
};

TEST_F(CompletePanelTest, ThreeWidgetsArriveAtZeroPointEightAndOnePointSixSecondsEvenWhilePaused) {
    // Game time stands still, so the entrances must run on time that ignores the scale.
    engine->time().setTimeScale(0);
    // The second pass checks that showing the panel again starts over, with the first widget up
    // and the other two hidden.
    for (int entrance = 0; entrance < 2; ++entrance) {
        SCOPED_TRACE("entrance " + std::to_string(entrance));
        panel->setActive(true);
        EXPECT_EQ(up(), (std::vector<bool>{true, false, false}));
        // The steps add up to 0.75, 0.85, 1.55, 1.65 and 2.25 seconds: one reading on either side
        // of 0.8 and of 1.6, and the last when the third widget has had 0.65 seconds to travel.
        stepSeconds(0.75);
        EXPECT_EQ(up(), (std::vector<bool>{true, false, false}));
        stepSeconds(0.1);
        EXPECT_EQ(up(), (std::vector<bool>{true, true, false}));
        stepSeconds(0.7);
        EXPECT_EQ(up(), (std::vector<bool>{true, true, false}));
        stepSeconds(0.1);
        EXPECT_EQ(up(), (std::vector<bool>{true, true, true}));
        stepSeconds(0.6);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(object("Panel/Widget " + std::to_string(i)).transform().position().x, 0.0f, 1e-3f) << i;
        panel->setActive(false);
        // Moved off screen again, so the next pass can't find the widgets at x 0 without a new
        // move.
        for (int i = 0; i < 3; ++i) object("Panel/Widget " + std::to_string(i)).transform().setPosition({-2000, 0, 0});
    }
}

TEST_F(HudWidgetsTest, TheWinParticlesComeOneAfterAnother) {
    SceneObject& panel = engine->createObject("Celebration");
    auto* script = panel.addComponent<WinParticleScript>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& effect = engine->createObject("Effect " + std::to_string(i), &panel);
        effect.setActive(false);
        script->partcles.emplace_back(&effect);
    }
    // A bool adds as 0 or 1, so the sum is the number of active effects.
    auto count = [&] {
        int shownEffects = 0;
        for (int i = 0; i < 4; ++i) shownEffects += object("Celebration/Effect " + std::to_string(i)).activeSelf();
        return shownEffects;
    };
    script->startParticles();
    EXPECT_EQ(count(), 1);
    // Readings fall at 1.05, 2.05, 2.95 and 3.05 seconds. The first effect comes at once and the
    // others one second apart, so the count goes 2, 3, 3, 4.
    stepSeconds(1.05);
    EXPECT_EQ(count(), 2);
    stepSeconds(1.0);
    EXPECT_EQ(count(), 3);
    stepSeconds(0.9);
    EXPECT_EQ(count(), 3);
    stepSeconds(0.1);
    EXPECT_EQ(count(), 4);
}

TEST_F(HudWidgetsTest, TooFewParticleEffectsAreReportedAndSkipped) {
    SceneObject& panel = engine->createObject("Celebration");
    auto* script = panel.addComponent<WinParticleScript>();
    SceneObject& only = engine->createObject("Only", &panel);
    only.setActive(false);
    script->partcles.emplace_back(&only);
    script->startParticles();
    // Longer than the three seconds a full set of four takes, so the absent entries have come due
    // by then.
    stepSeconds(5);
    EXPECT_TRUE(only.activeSelf());
    // The shortage must reach the log, while the one effect present still plays its part.
    EXPECT_TRUE(log->contains("four expected"));
}

}  // namespace
}  // namespace ks::test
