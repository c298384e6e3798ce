// The adventure mode: the jointed motorcycle's rules, its crash, the lives and recoveries of the
// adventure manager, its buttons, the cut-scene countdown and whole levels on the autopilot.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/adventure/adventure_cut_scene.h"
#include "game/modes/adventure/adventure_manager.h"
#include "game/modes/adventure/adventure_rules.h"
#include "game/modes/adventure/motorcycle_controller.h"
#include "game/race/triggers/adventure_state.h"
#include "game/race/triggers/checkpoint.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

// --- the small rules

TEST(AdventureRules, FlipsCountOnceAWholeTurn) {
    struct Case {
        const char* name;
        std::vector<float> rolls;
        bool crashed;
        int flips;
    };
    // Each list is a series of roll angles in degrees, one per step. A reading of 215 arms the
    // counter while 200 does not, and an armed counter pays out at 325 or at 10, whichever comes
    // first. In the front flip the early 325 therefore counts nothing, 215 arms, 120 is not yet
    // round and 10 completes the turn.
    const Case cases[] = {
        {"upside down and back near level", {90, 215, 10}, false, 1},
        {"past both marks in one turn", {215, 325, 10}, false, 1},
        {"a front flip", {350, 325, 250, 215, 120, 10}, false, 1},
        {"two turns", {215, 325, 215, 325}, false, 2},
        {"never upside down", {0, 90, 200, 300, 10}, false, 0},
        {"upside down, not yet round", {215, 180, 250}, false, 0},
        {"completed after the crash", {215, 10}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlipCounter counter;
        int flips = 0;
        for (float roll : c.rolls) flips += counter.step(roll, c.crashed);
        EXPECT_EQ(flips, c.flips);
        // Checked only where a flip is expected, because a turn left half done, such as 215, 180,
        // 250, may rightly leave the counter armed.
        EXPECT_FALSE(c.flips > 0 && counter.armed()) << "a counted turn leaves nothing armed";
    }
}

TEST(AdventureRules, EnginePitchStaysInItsRangeAndFallsByFourPerSecond) {
    // Throttle released: the input step and the sound step take 2 per second each.
    float pitch = 1.8f;
    // The two steps are chained as one frame: the input step's result is fed to the sound step.
    // Five frames of 0.05 s make 0.25 s, and at 4 per second the pitch drops by 1, from 1.8 to
    // 0.8.
    for (int frame = 0; frame < 5; ++frame) pitch = soundPitch(throttlePitch(pitch, false, 0, 60, 0.05f), 0.05f);
    EXPECT_NEAR(pitch, 1.8f - 4 * 0.25f, 1e-5f);
    // Another 5 s would take off 20, far below the range, so this shows the lower limit holding.
    for (int frame = 0; frame < 100; ++frame) pitch = soundPitch(throttlePitch(pitch, false, 0, 60, 0.05f), 0.05f);
    EXPECT_FLOAT_EQ(pitch, kMinPitch);
    // Flat out the spin term is unbounded; the note is not.
    EXPECT_FLOAT_EQ(throttlePitch(1, true, 1e6f, 60, 0.02f), kMaxPitch);
    // With the throttle open but no spin there is nothing to add, and the pitch does not fall
    // either.
    EXPECT_FLOAT_EQ(throttlePitch(1, true, 0, 60, 0.02f), 1.0f);
    EXPECT_FLOAT_EQ(throttlePitch(1, true, 100, 0, 0.02f), 1.0f) << "no drive speed: no division by it";
}

TEST(AdventureRules, Reward) {
    EXPECT_EQ(adventureReward(12.3f, 0), 424);
    EXPECT_EQ(adventureReward(0, 0), 400);
    EXPECT_EQ(adventureReward(1.4f, 2), 602);
}

// --- the bike and the manager on a small course

class AdventureCourseTest : public test::EngineFixture {
protected:
    // A flat course with one checkpoint, the manager and its panels; the bike is the real template.
    // The course is a named scene of its own content folder (the crash reload needs a name);
    // the vehicles are the game's templates.
    void loadCourse(int lives = 3, int selectedLevel = 0) {
        // The folder is made once per test and kept when loadCourse is called again. The templates
        // must be copied before the first recreate below, while the engine's content root is still
        // the game's own; afterwards that root is this temporary folder.
        if (!content) {
            content = std::make_unique<test::TempContent>();
            content->write("scenes/index.json", R"({"scenes": [{"name": "Course", "index": 0, "file": "Course.json"}]})");
            const std::filesystem::path game = engine->content().root();
            for (const char* t : {"templates/adventure/AdventureBike.json", "templates/adventure/AdventureQuad.json"}) {
                std::ifstream in(game / t);
                std::stringstream text;
                text << in.rdbuf();
                content->write(t, text.str());
            }
        }
        // The level's ground is 400 m long with its top at height 0, and the start lies just above
        // it at x 0. The checkpoint is at x 30, so a bike's x position tells a respawn there from
        // a reload at the start. There is only one level, which the test of a missing level relies
        // on.
        const std::string scene = R"({"objects": [{"name": "Course", "components": [{"type": "AdventureManager",
            "AdventureLevels": ["Course/Level 1"], "LevelFailPanel": "Course/Fail", "LevelCompletePanel": "Course/Done",
            "PausePanel": "Course/Pause", "RewardText": "Course/Done/Reward", "DoubleCashButton": "Course/Done/Double",
            "bikes": ["adventure/AdventureBike"], "atv_QuadBikes": ["adventure/AdventureQuad"]}],
          "children": [
            {"name": "Level 1", "children": [
                {"name": "Start", "position": [0, 0.02, 0]},
                {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 6]}]},
                {"name": "Checkpoint 1", "tag": "Checkpoint", "position": [30, 0, 0], "components": [{"type": "Checkpoint"}]}]},
            {"name": "Fail", "active": false}, {"name": "Pause", "active": false},
            {"name": "Done", "active": false, "components": [{"type": "UiRect"}], "children": [
                {"name": "Reward", "components": [{"type": "UiRect"}, {"type": "Text"}]},
                {"name": "Double", "components": [{"type": "UiRect"}, {"type": "Button"}]}]}]}]})";
        content->write("scenes/Course.json", scene);
        EngineConfig config = test::testConfig();
        config.contentDir = content->root;
        recreate(config);
        // The stored values are set after the new engine exists and before the scene loads, since
        // the manager takes its lives and level from them as it comes up.
        store().setInt(keys::AM_Lives, lives);
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, selectedLevel);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Course"));
        stepFrames(2);
    }
    std::unique_ptr<test::TempContent> content;
    // Looked up afresh on each call, because a reload replaces the manager. A reference kept
    // across a recovery would point at the old one.
    AdventureManager& manager() { return *AdventureManager::instance.get(); }
    // Gives the bike ridden now, which a respawn or reload exchanges for another; it is null while
    // there is none, so tests check it after a recovery.
    Motorcycle_Controller* bike() { return Motorcycle_Controller::Instance.get(); }
    // The rider hits something; the bike and then the manager handle it.
    void crash() {
        ASSERT_NE(bike(), nullptr);
        bike()->crash();
        stepFrames(2);
    }
    // Counts the joints still holding the rider, five on a whole bike and none once thrown off.
    // The casts bring the pointers to one common type so that a single list can hold them.
    int riderJoints() {
        int n = 0;
        for (Component* c : {static_cast<Component*>(bike()->leftHand.get()), static_cast<Component*>(bike()->rightHand.get()),
                             static_cast<Component*>(bike()->leftFoot.get()), static_cast<Component*>(bike()->rightFoot.get()),
                             static_cast<Component*>(bike()->hips.get())})
            n += c != nullptr;
        return n;
    }
};

TEST_F(AdventureCourseTest, TheBikeStandsOnItsJointsAndRidesForward) {
    loadCourse();
    ASSERT_NE(bike(), nullptr);
    EXPECT_EQ(riderJoints(), 5) << "the rider model's joint list is taken over";
    stepSeconds(1);
    const float standing = bike()->body->transform().position().y;
    EXPECT_GT(standing, 0.7f) << "the wheels hold the body up";
    // Flat out for long the nose comes up and over, as on a real bike: a short burst.
    bike()->isAccBtn = true;
    stepSeconds(1.5);
    EXPECT_GT(bike()->body->transform().position().x, 5.0f);
    EXPECT_NEAR(bike()->body->transform().position().z, 0.0f, 1e-3f) << "it stays in its plane";
    EXPECT_FALSE(bike()->riderHit) << "riding on the flat is no crash";
}

TEST_F(AdventureCourseTest, LeaningBackInALongFallFlipsTheBike) {
    loadCourse();
    // From 60 m up the bike has room to turn: at 60 frames a second the loop's 180 frames are 3 s,
    // a fall of about 44 m under ordinary gravity. The loop stops at the first counted flip, so
    // the checks after it run before any landing.
    bike()->object().transform().setPosition(Vec3(0, 60, 0));
    stepFrames(1);
    bike()->isLeftBtn = true;
    for (int frame = 0; frame < 180 && manager().Flipscount == 0; ++frame) stepFrames(1);
    EXPECT_GE(manager().Flipscount, 1) << "the air tilt turns the bike right round";
    EXPECT_EQ(bike()->flipsCounted(), manager().Flipscount);
    EXPECT_GT(manager().AirTime, 0.0f);
    EXPECT_FALSE(bike()->riderHit);
}

TEST_F(AdventureCourseTest, AStoredLevelTheCourseLacksPlaysTheFirst) {
    loadCourse(3, 7);
    EXPECT_EQ(manager().currentLevel, 0);
    ASSERT_NE(bike(), nullptr);
    EXPECT_TRUE(log->contains("there is no level 7"));
}

TEST_F(AdventureCourseTest, TheLastLifeThrowsTheRiderOff) {
    struct Case {
        int lives;
        bool attached;
    };
    // The life is spent by the crash itself, so a rider who had one left is thrown off just like
    // one who had none, while with two or more the rider stays on the bike.
    for (const Case c : {Case{3, true}, Case{2, true}, Case{1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.lives);
        loadCourse(c.lives);
        crash();
        EXPECT_TRUE(bike()->crashHandled);
        EXPECT_FALSE(bike()->isControllable);
        EXPECT_EQ(bike()->riderAttached(), c.attached);
        EXPECT_EQ(riderJoints(), c.attached ? 5 : 0);
    }
}

// Two crashes are compared. With one life left the crash uses it up, yet still earns a recovery;
// with none left it leads to the fail panel, which appears about 3 s later.
TEST_F(AdventureCourseTest, ACrashCostsALifeAndTheLastFailsTheLevel) {
    loadCourse(1);
    crash();
    EXPECT_EQ(store().getInt(keys::AM_Lives), 0);
    EXPECT_TRUE(manager().Can_Respawn);
    stepSeconds(1);
    EXPECT_FALSE(manager().canShowFailPanel) << "a crash with a life left never fails, on any later frame";
    manager().Flipscount = 7;  // a mark the reload wipes
    // This makes about 2.5 s since the crash, enough for the timed recovery. The mark was set
    // after 1 s, so its loss shows that the reload came after that.
    stepSeconds(1.5);
    ASSERT_NE(bike(), nullptr);
    EXPECT_EQ(manager().Flipscount, 0) << "no checkpoint reached: the scene is loaded again";
    // The reloaded manager starts from the stored count, so the spent life is not given back.
    EXPECT_EQ(manager().lives, 0);

    loadCourse(0);
    crash();
    EXPECT_TRUE(manager().canShowFailPanel);
    EXPECT_FALSE(object("Course/Fail").activeSelf());
    stepSeconds(3.1);
    EXPECT_TRUE(object("Course/Fail").activeSelf());
    EXPECT_EQ(store().getInt(keys::AM_Lives), 3) << "the fail panel starts a fresh series";
}

TEST_F(AdventureCourseTest, ARespawnAtTheCheckpointLeavesTheDriveButtonsWorking) {
    loadCourse();
    Checkpoint* point = object("Course/Level 1/Checkpoint 1").getComponent<Checkpoint>();
    // Reached by hand instead of riding the 30 m; from here on the timed recovery is a respawn and
    // not a reload.
    point->reach();
    // Kept only to compare addresses with the new bike; it must not be dereferenced after the
    // respawn.
    Motorcycle_Controller* crashed = bike();
    // Pressed through the manager and not on the bike, because it is the manager that has to carry
    // the held button over to the next bike.
    manager().AccDown(true);
    crash();
    stepSeconds(2.2);
    Motorcycle_Controller* fresh = bike();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, crashed);
    EXPECT_NEAR(fresh->transform().position().x, 30, 1e-3f);
    EXPECT_TRUE(fresh->isAccBtn) << "a button held through the respawn still drives";
    EXPECT_EQ(store().getInt(keys::AM_Lives), 2);
    manager().AccDown(false);
    manager().BrakeDown(true);
    EXPECT_FALSE(fresh->isAccBtn);
    EXPECT_TRUE(fresh->isBrakeBtn) << "the buttons reach the bike ridden now";
    stepFrames(2);
    EXPECT_FALSE(fresh->crashHandled);
    // A second crash proves that the handled state did not carry over: lives go from 3 to 2 to 1.
    crash();
    EXPECT_EQ(store().getInt(keys::AM_Lives), 1) << "the fresh bike's crash is counted again";
}

TEST_F(AdventureCourseTest, OneTapStartsOneRecovery) {
    loadCourse();
    object("Course/Level 1/Checkpoint 1").getComponent<Checkpoint>()->reach();
    crash();
    // Two fingers going down in one frame: reload and respawn both apply; only the reload runs.
    auto& input = engine->service<InputService>();
    // Both events are queued before any frame is stepped, so they arrive together. Were both
    // recoveries to run, there would be a second bike at x 30 or a second life gone, and the
    // checks below look for each.
    input.queueFinger(1, InputService::FingerEvent::Down, Vec2(100, 100));
    input.queueFinger(2, InputService::FingerEvent::Down, Vec2(300, 100));
    stepFrames(3);
    EXPECT_EQ(Checkpoint::lastPoint(*engine), nullptr) << "the scene was loaded again";
    ASSERT_NE(bike(), nullptr);
    EXPECT_NEAR(bike()->transform().position().x, 0, 1e-3f) << "the one bike is at the start, none at the checkpoint";
    EXPECT_EQ(engine->findComponents<Motorcycle_Controller>().size(), 1u);
    EXPECT_EQ(store().getInt(keys::AM_Lives), 2) << "the reload costs no second life";
}

TEST_F(AdventureCourseTest, ACrashHasOneRecovery) {
    loadCourse();
    object("Course/Level 1/Checkpoint 1").getComponent<Checkpoint>()->reach();
    EXPECT_FALSE(manager().recoverAfterCrash(AdventureRecovery::Checkpoint)) << "no crash yet";
    crash();
    // The first accepted request uses up the crash, and later ones are refused whichever kind they
    // ask for. The return value tells whether the request was taken.
    EXPECT_TRUE(manager().recoverAfterCrash(AdventureRecovery::Checkpoint));
    EXPECT_FALSE(manager().recoverAfterCrash(AdventureRecovery::Reload));
    EXPECT_FALSE(manager().recoverAfterCrash(AdventureRecovery::Checkpoint));
    // Long enough for the timed respawn to have come due, which must notice that the crash is
    // already dealt with.
    stepSeconds(2.5);
    EXPECT_EQ(engine->findComponents<Motorcycle_Controller>().size(), 1u) << "the timed respawn adds no second bike";
    EXPECT_EQ(store().getInt(keys::AM_Lives), 2);
}

TEST_F(AdventureCourseTest, ACrashAfterTheFinishChangesNothing) {
    loadCourse(2);
    // The finish is set directly in the shared state, and two frames let the manager see it before
    // the crash follows.
    engine->service<AdventureState>().finish = true;
    bike()->stopControl();
    stepFrames(2);
    EXPECT_TRUE(manager().isLevelCompleted);
    crash();
    EXPECT_EQ(store().getInt(keys::AM_Lives), 2);
    // Past the 3 s or so after which a fail panel would show. The reward is the flat 400, as no
    // flip was made and the air time is too short to count.
    stepSeconds(3.5);
    EXPECT_FALSE(object("Course/Fail").activeSelf());
    EXPECT_TRUE(object("Course/Done").activeSelf());
    EXPECT_EQ(manager().rewardCoins, 400);
    EXPECT_EQ(store().getInt(keys::GameRewardS), 400);
}

TEST_F(AdventureCourseTest, DoublingPaysOnce) {
    loadCourse();
    engine->service<AdventureState>().finish = true;
    stepFrames(2);
    // The finish has already paid 400. The first call adds another 400 and the second must add
    // nothing, so the reward, the stored coins and the text on the panel all stay at 800.
    manager().AfterDoubleAds();
    manager().AfterDoubleAds();
    EXPECT_EQ(manager().rewardCoins, 800);
    EXPECT_EQ(store().getInt(keys::GameRewardS), 800);
    EXPECT_EQ(object("Course/Done/Reward").getComponent<Text>()->text, "800");
}

TEST_F(AdventureCourseTest, LeavingUnlocksTheNextLevelOnlyAfterAFinish) {
    struct Case {
        const char* name;
        bool finished;
        bool viaContinue;
        int selected, unlocked, after;
    };
    // The selected level counts from 0, so 4 is the fifth level and the newest when 5 are
    // unlocked. Going home unlocks another only after finishing that newest one, while continuing
    // moves the count from 5 to 6 even after a replay of level 1.
    const Case cases[] = {
        {"home after finishing the newest level", true, false, 4, 5, 6},
        {"home after failing the newest level", false, false, 4, 5, 5},
        {"home after replaying level 1", true, false, 0, 5, 5},
        {"continue after replaying level 1", true, true, 0, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadCourse();
        // Set after loading because the course has a single level and would replace a selection of
        // 4 with the first. The buttons go by the values stored when they are pressed.
        store().setInt(keys::SelectedLevel, c.selected);
        store().setInt(keys::AdventureLevel, c.unlocked);
        if (c.finished) {
            engine->service<AdventureState>().finish = true;
            stepFrames(2);
        }
        if (c.viaContinue) manager().continueGame();
        else manager().HomeButton();
        EXPECT_EQ(store().getInt(keys::AdventureLevel), c.after);
    }
}

// --- the opening cut scene's countdown

TEST_F(AdventureCourseTest, TheSkipButtonAppearsAfterTheCountdown) {
    loadScene(R"({"objects": [{"name": "Cut", "components": [{"type": "Adveture_cutSceneManager",
        "TimerBg": "Cut/Timer", "SkipButton_AM": "Cut/Skip", "TimerText": "Cut/Timer/Text"}],
        "children": [{"name": "Timer", "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
                     {"name": "Skip"}]}]})");
    stepFrames(1);
    EXPECT_EQ(store().getInt(keys::First_Time_AdventureMode), 1);
    EXPECT_FALSE(object("Cut/Skip").activeSelf());
    // The checks fall on both sides of the countdown's end: at about 23.7 s the text still reads
    // 1, at 24 s the counter is at 0 with the button hidden, and by 25.2 s the button has taken
    // the timer's place.
    stepSeconds(23.7);
    EXPECT_FALSE(object("Cut/Skip").activeSelf());
    EXPECT_EQ(object("Cut/Timer/Text").getComponent<Text>()->text, "Skip in 1");
    stepSeconds(0.3);
    EXPECT_FALSE(object("Cut/Skip").activeSelf()) << "the counter reached 0; the next step reveals the button";
    stepSeconds(1.2);
    EXPECT_TRUE(object("Cut/Skip").activeSelf());
    EXPECT_FALSE(object("Cut/Timer").activeSelf());
}

// --- whole levels

TEST_F(AdventureCourseTest, TheAutopilotFinishesTheFirstThreeLevels) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // Goes back to the plain test configuration, so these are the game's own levels and not
        // the small course.
        recreate(test::testConfig());
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, level);
        auto& context = engine->service<RunnerContext>();
        context.autopilot = true;
        ASSERT_TRUE(engine->scenes().loadSceneNow(scenes::AventureMode_H));
        // Each level gets at most 90 s of game time and stops as soon as an outcome is reported. A
        // bike that gets stuck leaves no outcome and fails the check below instead of hanging the
        // test.
        for (int second = 0; second < 90 && !context.reportEntries().contains("outcome"); ++second) stepSeconds(1);
        const nlohmann::json report = context.reportEntries();
        EXPECT_EQ(report.value("outcome", ""), "complete") << report.dump();
        EXPECT_EQ(report.value("adventureLevel", -1), level);
        EXPECT_GE(report.value("reward", 0), 400);
    }
}

// The loop's way in and way out cross: the bike must go round it, over the top and out past its
// start, on the halves the loop's volumes show in turn, without a crash.
TEST_F(AdventureCourseTest, TheAutopilotRidesRoundALoop) {
    recreate(test::testConfig());
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    // The stored level counts from 0 and the scene's names from 1, so 5 selects the object path
    // with Level 6 below.
    store().setInt(keys::SelectedLevel, 5);
    engine->service<RunnerContext>().autopilot = true;
    ASSERT_TRUE(engine->scenes().loadSceneNow(scenes::AventureMode_H));
    stepFrames(2);
    SceneObject* loop = engine->findByPath("AventureMode_H/Levels/Level 6/Loop 0");
    ASSERT_NE(loop, nullptr);
    const Vec3 foot = loop->transform().position();
    // Worked out here and not read from the scene: 3.2 + 0.8 * 5 / 19 is about 3.41 m. The limits
    // below are built on it, so it has to match the loop that the level really has.
    const float radius = 3.2f + 0.8f * 5 / 19;
    float highest = -1e9f;
    float x = 0;
    // Ends once the bike is 6 m beyond the loop's far side, about 9.4 m past its foot, or after
    // 3600 frames.
    for (int frame = 0; frame < 60 * 60 && x < foot.x + radius + 6; ++frame) {
        stepFrames(1);
        ASSERT_NE(bike(), nullptr);
        ASSERT_FALSE(bike()->crashed()) << "at x " << x;
        const Vec3 at = bike()->body->worldCenterOfMass();
        x = at.x;
        // Only heights within the loop's width count, so a jump elsewhere cannot pass for a ride
        // over the top.
        if (std::abs(x - foot.x) < radius) highest = std::max(highest, at.y - foot.y);
    }
    EXPECT_GT(x, foot.x + radius + 6);
    // The loop is about 6.8 m high, and the centre of mass travels inside the track, hence the 1.5
    // m allowance: it must rise above about 5.3 m. If the bike never came within the loop, the
    // starting value of -1e9 fails here.
    EXPECT_GT(highest, 2 * radius - 1.5f) << "the bike did not go over the top";
    EXPECT_EQ(manager().lives, 3);
}

}  // namespace
}  // namespace ks
