/*
 * Runs the racing scene through a new player's lesson and checks what starts it, what it shows and
 * what keeps it away. The settings store steers the scene, so each test writes its keys before
 * loading. TutorialManager then shows the instruction pages at time scale 0, and pressing OK on
 * the last one lets TutorialManager_New start its part, which later halts the race again for the
 * kick. Finishing that stores TutorialDone, and the next level-0 race loads without pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/press.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/tutorial/tutorial_manager.h"
#include "game/modes/tutorial/tutorial_manager_new.h"
#include "game/modes/tutorial/tutorial_scene.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/detect_player_kick.h"
#include "game/race/combat/kick_tutorial_collider.h"
#include "game/race/players_spawn_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Ends in a slash so that panel names can be appended. Callers wrap it in std::string first, since
// two C strings cannot be joined with +.
constexpr const char* kLesson = "Gameplay/Tutorial/Canvas/";

// A new player's first race: the racing scene at level 0 of the classic career with nothing
// stored but the vehicle kind. The autopilot rides (so the player reaches the lesson's
// opponent) but the test presses every OK itself.
class FirstRaceLessonTest : public EngineFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there.
    void open(const char* kind = vehicle_kind::Bike) {
        store().setString(keys::vehicleSelection, kind);
        store().setInt(keys::SelectedLevel, 0);
        engine->service<RunnerContext>().autopilot = true;
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(1);
        ASSERT_TRUE(TutorialManager_New::instance);
        // The components exist only after the load, so the read times are raised here. At 1e9 no
        // page can time out under the autopilot while a test runs.
        panel().autopilotReadTime = 1e9;
        TutorialManager_New::instance->autopilotReadTime = 1e9;
    }
    // Needs a loaded racing scene, because the found pointer is dereferenced at once.
    TutorialManager& panel() { return *engine->findComponent<TutorialManager>(); }
    TutorialManager_New& lesson() { return *TutorialManager_New::instance; }
    // The lesson's opponents in the scene (those that only wait to be kicked).
    int lessonOpponents() {
        int count = 0;
        // The true argument matters after the kick, when the lesson's opponent has been switched
        // off but must still be counted.
        for (DetectPlayerKick* d : engine->findComponents<DetectPlayerKick>(true)) count += d->kicksBack ? 0 : 1;
        return count;
    }
    // Presses OK four times, with three frames before each press for the page to come up, and two
    // at the end for the panel to close and the lesson to start.
    void readEveryPage() {
        for (int page = 0; page < 4; ++page) {
            stepFrames(3);
            ASSERT_TRUE(pressNamed(*engine, std::string(kLesson) + "InstructionPanel/Ok")) << "page " << page;
        }
        stepFrames(2);
    }
};

TEST_F(FirstRaceLessonTest, ThePagesComeInOrderWhileTheRaceWaits) {
    ASSERT_NO_FATAL_FAILURE(open());
    for (int page = 0; page < 4; ++page) {
        stepFrames(5);
        ASSERT_TRUE(panel().showing());
        EXPECT_EQ(engine->time().timeScale(), 0) << "the race is held on page " << page;
        // All four steps are checked on each page, so a leftover step fails too: on page 2, Step 2
        // must be on and Steps 0, 1 and 3 off.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(object(std::string(kLesson) + "InstructionPanel/Step " + std::to_string(k)).activeSelf(), k == page)
                << "page " << page << ", step " << k;
        ASSERT_TRUE(pressNamed(*engine, std::string(kLesson) + "InstructionPanel/Ok"));
    }
    stepFrames(2);
    EXPECT_FALSE(panel().showing());
    EXPECT_FALSE(object(std::string(kLesson) + "InstructionPanel").activeSelf());
    EXPECT_EQ(engine->time().timeScale(), 1);
    EXPECT_TRUE(lesson().started());
}

TEST_F(FirstRaceLessonTest, TheKickLessonKnocksItsOpponentOffOnceAndIsNotShownAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(readEveryPage());
    // Rides in one-second steps until the instruction appears. The limit of 90 turns an opponent
    // that never arrives into a failure instead of an endless loop.
    for (int second = 0; second < 90 && !lesson().instructionShowing(); ++second) stepSeconds(1);
    ASSERT_TRUE(lesson().instructionShowing()) << "the opponent drew up beside the player";
    EXPECT_TRUE(object(std::string(kLesson) + "KickPanel").activeSelf());
    EXPECT_EQ(engine->time().timeScale(), 0);
    ASSERT_TRUE(lesson().enemy);
    // Kept as a reference so that the fall count can be compared before and after the kick.
    BikeAnimation& opponent = *lesson().enemy->getComponent<BikeAnimation>();
    EXPECT_EQ(opponent.falls, 0);
    ASSERT_TRUE(pressNamed(*engine, std::string(kLesson) + "KickPanel/Ok"));
    // The OK press both resumes time and kicks, and the fall must be counted within 0.4 s. The
    // removal is checked a second later, since the opponent has to fall first.
    stepSeconds(0.4);
    EXPECT_EQ(engine->time().timeScale(), 1);
    EXPECT_EQ(opponent.falls, 1) << "the kick knocked it off";
    stepSeconds(1);
    EXPECT_FALSE(lesson().enemy->activeSelf()) << "taken away after its fall";
    EXPECT_EQ(store().getInt(keys::TutorialDone), 1);
    // A second hand-over, as a second pass through the start would give, and a second approach:
    // still one opponent, and no second instruction.
    lesson().TutorialStartFun();
    stepSeconds(1);
    lesson().ShowTutorial();
    EXPECT_FALSE(lesson().instructionShowing());
    EXPECT_EQ(lessonOpponents(), 1);

    // The next level-0 race is an ordinary one.
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    // TutorialDone is now 1 while the stored level is still 0, so only the finished lesson can
    // account for the missing pages.
    stepFrames(3);
    EXPECT_FALSE(engine->findComponent<TutorialManager>()->showing());
    EXPECT_EQ(engine->time().timeScale(), 1);
}

TEST_F(FirstRaceLessonTest, OnlyTheClassicCareersFirstLevelTeaches) {
    struct Case {
        const char* what;
        const char* flag;  // the mode flag set to 1, or nullptr for the classic career
        int level;
        int knockout;
    };
    // Classic level 1 varies only the level. The other rows stay at level 0 and vary the mode, the
    // knockout through currentMode 2 instead of a flag.
    for (const Case c : {Case{"classic level 1", nullptr, 1, 0}, Case{"stunt level 0", keys::StuntMode, 0, 0},
                         Case{"free ride", keys::FreeMode, 0, 0}, Case{"super level 0", keys::SuperMode, 0, 0},
                         Case{"knockout", nullptr, 0, 2}}) {
        SCOPED_TRACE(c.what);
        // Flags are only set here and never cleared, so each row needs a fresh start. Otherwise
        // the stunt flag would still stand in the free-ride row.
        recreate(testConfig());
        if (c.flag) store().setInt(c.flag, 1);
        store().setInt(keys::currentMode, c.knockout);
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, c.level);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(3);
        const TutorialManager* instructions = engine->findComponent<TutorialManager>();
        ASSERT_TRUE(instructions && TutorialManager_New::instance);
        EXPECT_FALSE(instructions->showing());
        EXPECT_FALSE(object(std::string(kLesson) + "InstructionPanel").activeSelf());
        // Calls the hand-over directly, to show that the lesson itself declines these races even
        // when asked to start.
        TutorialManager_New::instance->TutorialStartFun();
        stepSeconds(1);
        EXPECT_FALSE(TutorialManager_New::instance->started());
        EXPECT_EQ(lessonOpponents(), 0);
        EXPECT_EQ(store().getInt(keys::TutorialDone), 0);
    }
}

TEST_F(FirstRaceLessonTest, LeavingTheStartVolumeStartsTheLessonForThePlayerOnly) {
    ASSERT_NO_FATAL_FAILURE(open());
    auto* volume = engine->createObject("LessonStart").addComponent<kickTutorialCollider>();
    ASSERT_EQ(kickTutorialCollider::Instance.get(), volume);
    PlayersSpawnManager& spawn = *PlayersSpawnManager::instance;
    Collider* rival = spawn.opponents->child(0).getComponentInChildren<Collider>();
    Collider* mine = spawn.player->getComponentInChildren<Collider>();
    ASSERT_TRUE(rival && mine);
    // The rival goes first because started() must still be false after it; once the player has
    // left the volume, that could no longer be told.
    volume->onTriggerExit(*rival);
    EXPECT_FALSE(volume->canSwitchCamera);
    EXPECT_FALSE(lesson().started());
    volume->onTriggerExit(*mine);
    EXPECT_TRUE(volume->canSwitchCamera);
    EXPECT_TRUE(lesson().started());
}

TEST_F(FirstRaceLessonTest, WatchAgainOnTheModeMenuRidesTheLessonOnceMore) {
    // Leftovers of earlier play: a finished lesson, stunt mode and level 7. Each would keep the
    // lesson away, so the Lesson button has to reset all three.
    store().setInt(keys::TutorialDone, 1);
    store().setInt(keys::StuntMode, 1);
    store().setInt(keys::SelectedLevel, 7);
    ASSERT_TRUE(engine->scenes().loadSceneNow("GameModeSelection"));
    stepFrames(2);
    ASSERT_TRUE(pressNamed(*engine, "Bike"));
    stepFrames(5);
    ASSERT_TRUE(pressNamed(*engine, "Lesson"));
    stepFrames(3);
    // Checks that the key is gone, which reading it as 0 would not prove.
    EXPECT_FALSE(store().hasKey(keys::TutorialDone));
    EXPECT_EQ(store().getInt(keys::StuntMode), 0);
    EXPECT_EQ(store().getInt(keys::SelectedLevel), 0);
    ASSERT_TRUE(engine->findComponent<Tutorial_Scene>()) << "the lesson's start screen";
    // Waits up to 120 frames for the start screen to become ready, because Play is pressed only
    // once.
    for (int frame = 0; frame < 120 && !engine->findComponent<Tutorial_Scene>()->ready(); ++frame) stepFrames(1);
    ASSERT_TRUE(pressNamed(*engine, "Play"));
    stepFrames(3);
    const TutorialManager* instructions = engine->findComponent<TutorialManager>();
    ASSERT_TRUE(instructions) << "the racing scene took over";
    EXPECT_TRUE(instructions->showing());
}

}  // namespace
}  // namespace ks::test
