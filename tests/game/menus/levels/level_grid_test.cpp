// The level grids as they ship: which buttons open and how each draws for a career counter, the
// page strip's start jump, the current level's pre-selection, what a press starts, and the
// unlock by video for the kind on screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "engine/core/content.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/platform/ads/recording_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/levels/animation_script.h"
#include "game/menus/levels/level_rewarded_video.h"
#include "game/menus/levels/level_selection.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using Keys = std::map<std::string, int>;

// The names must match the scene content exactly, including the " 1" at the end of the adventure
// grid's name.
constexpr const char* kRacing = "LevelSelection";
constexpr const char* kStunt = "LevelSelection_StuntMode";
constexpr const char* kAdventure = "LevelSelection_AdventureMode 1";

// The mode flags of each career as the mode screen writes them.
const Keys kClassic = {};
// Classic is the career with no flag set, so each of the others is told apart by its own flag
// being 1.
const Keys kSuper = {{keys::SuperMode, 1}};
const Keys kStuntFlags = {{keys::StuntMode, 1}};
const Keys kAdventureFlags = {{keys::AdvetureMode, 1}};

// Entries of `more` win over those of `base`. The base is taken by value, so the shared constants
// above stay unchanged.
Keys with(Keys base, const Keys& more) {
    for (const auto& [key, value] : more) base[key] = value;
    return base;
}

// Tests open a grid through openGrid, then read the buttons' child objects and the store. The grid
// is the shipped scene, so the paths, button names and child order used here are part of what is
// tested.
class LevelGridTest : public EngineFixture {
protected:
    // Opens a grid with the store seeded, and runs its start.
    void openGrid(const char* scene, const char* kind, const Keys& seeded) {
        // Table tests open many grids in one test body. Rebuilding the engine first keeps counters
        // of one row out of the next, and the seeding must follow it and come before the load,
        // because the grid reads the store when it starts.
        recreate(testConfig());
        store().setString(keys::vehicleSelection, kind);
        for (const auto& [key, value] : seeded) store().setInt(key, value);
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
        stepFrames(1);
    }
    std::string buttonPath(int number) {
        // Ten buttons share a page: (10 - 1) / 10 + 1 puts button 10 on Page1, and button 11 is
        // the first on Page2.
        return "Canvas/Strip/Page" + std::to_string((number - 1) / 10 + 1) + "/" + std::to_string(number);
    }
    // activeSelf reads the child's own switch, so the answer does not depend on whether its
    // parents are active.
    bool childShown(int number, size_t child) { return object(buttonPath(number)).child(child).activeSelf(); }
    // What the player sees on button `number`: 'c' completed (stars), 'o' the current level (the
    // full shine), 'v' the video marker, 'l' the lock, '?' anything else.
    char drawn(int number) {
        // The marks are found by position: shine, stars, lock, video. Reordering a button's
        // children in the scene would change what these tests see.
        const bool shine = childShown(number, 0), stars = childShown(number, 1), lock = childShown(number, 2),
                   video = childShown(number, 3);
        const CanvasGroup* glow = object(buttonPath(number)).child(0).getComponent<CanvasGroup>();
        if (lock && !video && !stars) return 'l';
        if (video && !lock && !stars) return 'v';
        // Completed and current levels both show stars and shine; only the shine's strength tells
        // them apart. Full alpha means current, and a dimmer glow, or none at all, means
        // completed.
        if (stars && shine && !lock && !video) return glow && glow->alpha == 1.0f ? 'o' : 'c';
        return '?';
    }
    std::string drawnGrid(int levels) {
        std::string looks;
        for (int number = 1; number <= levels; ++number) looks += drawn(number);
        return looks;
    }
    // This counts open buttons without saying which they are. Next to the string from drawnGrid it
    // shows that the marks and the accepted presses agree.
    int openButtons(int levels) {
        int open = 0;
        for (int number = 1; number <= levels; ++number)
            if (object(buttonPath(number)).getComponent<Button>()->interactable) ++open;
        return open;
    }
    bool press(const std::string& name) { return engine->service<UiService>().press(name); }
    const std::string& activeScene() { return engine->scenes().activeSceneName(); }
    // Unlike childShown this also needs every parent to be active, so it answers whether a panel
    // is really on display.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
};

// One row seeds the store for a scene and a vehicle kind, and gives the expected picture. The
// length of `looks` also tells the test how many levels the grid has.
struct GridCase {
    const char* label;
    const char* scene;
    const char* kind;
    Keys seeded;
    std::string looks;  // one letter per level, see drawn()
    int open;           // buttons from level 1 that take presses
};

// Builds the expected picture from left to right: looks(2, true, true, 30) is "ccov" followed by
// 26 times 'l'. The completed, current and video levels together must not exceed `levels`, because
// the subtraction is unsigned and would wrap to a huge length.
std::string looks(int completed, bool current, bool video, int levels) {
    std::string out(static_cast<size_t>(completed), 'c');
    if (current) out += 'o';
    if (video) out += 'v';
    out += std::string(static_cast<size_t>(levels) - out.size(), 'l');
    return out;
}

TEST_F(LevelGridTest, TheCareerCounterDecidesWhichLevelsOpenAndHowEachIsDrawn) {
    // Classic and super counters start at 1: counter 3 means two levels completed, the third
    // current and the fourth offered by video, so four buttons are open. Stunt and adventure
    // counters start at 0: counter 3 means three completed and the fourth current, so five are
    // open. Past the end, the video and then the current mark drop out.
    const GridCase cases[] = {
        {"fresh install, classic, bike", kRacing, "Bike", kClassic, looks(0, true, true, 30), 2},
        {"classic counter 3", kRacing, "Bike", with(kClassic, {{keys::mode1Level, 3}}), looks(2, true, true, 30), 4},
        {"classic counter 0 counts as 1", kRacing, "Bike", with(kClassic, {{keys::mode1Level, 0}}),
         looks(0, true, true, 30), 2},
        {"classic counter 30 opens every level, no more", kRacing, "Bike", with(kClassic, {{keys::mode1Level, 30}}),
         looks(29, true, false, 30), 30},
        {"a counter beyond the last level", kRacing, "Bike", with(kClassic, {{keys::mode1Level, 45}}),
         looks(30, false, false, 30), 30},
        {"the quad bike keeps its own classic counter", kRacing, "Atv",
         with(kClassic, {{keys::atvmode1Level, 4}, {keys::mode1Level, 9}}), looks(3, true, true, 30), 5},
        {"the super grid draws the super career", kRacing, "Bike",
         with(kSuper, {{keys::Super_mode1Level, 5}, {keys::mode1Level, 1}}), looks(4, true, true, 30), 6},
        {"the super quad-bike career", kRacing, "Atv",
         with(kSuper, {{keys::atv_Super_mode1Level, 2}, {keys::Super_mode1Level, 8}}), looks(1, true, true, 30), 3},
        {"stunt counter 3 is the current level, 4 the video one", kStunt, "Bike",
         with(kStuntFlags, {{keys::StuntLevel, 3}}), looks(3, true, true, 30), 5},
        {"stunt, fresh: level 0 current", kStunt, "Bike", kStuntFlags, looks(0, true, true, 30), 2},
        {"stunt quad bike keeps its own counter", kStunt, "Atv",
         with(kStuntFlags, {{keys::ATVStuntLevel, 1}, {keys::StuntLevel, 7}}), looks(1, true, true, 30), 3},
        {"stunt counter 29: the last level current", kStunt, "Bike", with(kStuntFlags, {{keys::StuntLevel, 29}}),
         looks(29, true, false, 30), 30},
        {"adventure, fresh", kAdventure, "Bike", kAdventureFlags, looks(0, true, true, 20), 2},
        {"adventure counter 25 opens buttons 0 to 19 only", kAdventure, "Atv",
         with(kAdventureFlags, {{keys::AdventureLevel, 25}}), looks(20, false, false, 20), 20},
        {"flags no career claims open nothing", kRacing, "Bike", {{keys::StuntMode, 1}, {keys::SuperMode, 1}},
         looks(0, false, false, 30), 0},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.label);
        // An ASSERT inside openGrid leaves only that helper. This wrapper stops the test as well,
        // so the checks below do not run on a grid that failed to load.
        ASSERT_NO_FATAL_FAILURE(openGrid(c.scene, c.kind, c.seeded));
        const int levels = static_cast<int>(c.looks.size());
        EXPECT_EQ(drawnGrid(levels), c.looks);
        EXPECT_EQ(openButtons(levels), c.open);
        // Button 21 exists just in the 30-level grids; the adventure grid has 20 levels and ends
        // with its second page.
        EXPECT_EQ(engine->findByPath("Canvas/Strip/Page3/21") != nullptr, levels == 30);
    }
}

// `page` counts from 0, as the strip's own `count` does, while the labels speak of page 1 onwards.
struct PageCase {
    const char* label;
    const char* scene;
    Keys seeded;
    int page;
};

TEST_F(LevelGridTest, TheStripStartsOnThePageOfTheCurrentLevelWithMatchingArrows) {
    // The racing page follows from (counter - 1) / 10: 10 gives 0, 11 gives 1 and 25 gives 2.
    // Counter 40 would give 3 and is held at the last page. Adventure stays on page 0 even for
    // counter 15, whose level lies on the second page.
    const PageCase cases[] = {
        {"counter 10 stays on page 1", kRacing, {{keys::mode1Level, 10}}, 0},
        {"counter 11 moves one page", kRacing, {{keys::mode1Level, 11}}, 1},
        {"counter 15 moves one page", kRacing, {{keys::mode1Level, 15}}, 1},
        {"counter 25 moves two pages", kRacing, {{keys::mode1Level, 25}}, 2},
        {"counter 40 stays on the last page", kRacing, {{keys::mode1Level, 40}}, 2},
        {"stunt counter 12", kStunt, {{keys::StuntMode, 1}, {keys::StuntLevel, 12}}, 1},
        {"adventure never jumps", kAdventure, {{keys::AdvetureMode, 1}, {keys::AdventureLevel, 15}}, 0},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(openGrid(c.scene, "Bike", c.seeded));
        AnimationScript* strip = AnimationScript::Instance.get();
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->count, c.page);
        // A page is 1920 units wide and the strip moves left under the view, so page 2 rests at
        // -3840.
        EXPECT_FLOAT_EQ(object("Canvas/Strip").getComponent<UiRect>()->anchoredPosition.x, -1920.0f * c.page);
        // An arrow is hidden where there is no page in its direction: left on the first page,
        // right on the last.
        EXPECT_EQ(shown("Canvas/Left"), c.page > 0);
        EXPECT_EQ(shown("Canvas/Right"), c.page < strip->pageCount() - 1);
    }
}

// The start jump moves both the strip and its page count. If just one of them moved, the arrows
// would go on from the wrong page and could scroll past the content.
TEST_F(LevelGridTest, AfterTheStartJumpTheArrowsNeverScrollToAnEmptyPage) {
    ASSERT_NO_FATAL_FAILURE(openGrid(kRacing, "Bike", {{keys::mode1Level, 25}}));
    AnimationScript& strip = *AnimationScript::Instance.get();
    const UiRect& content = *object("Canvas/Strip").getComponent<UiRect>();
    strip.NextAnim();  // a further jump stays on the last page
    EXPECT_EQ(strip.count, 2);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -3840.0f);
    ASSERT_TRUE(press("Left"));
    EXPECT_EQ(strip.count, 1);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, -1920.0f);
    EXPECT_TRUE(shown("Canvas/Left"));
    EXPECT_TRUE(shown("Canvas/Right"));
    ASSERT_TRUE(press("Left"));
    EXPECT_EQ(strip.count, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0.0f);
    EXPECT_FALSE(shown("Canvas/Left"));
    // From page 0, three calls go to 1, 2 and back to 0. rightBtn wraps at the end, whereas
    // NextAnim above stayed on the last page.
    strip.rightBtn();
    strip.rightBtn();
    strip.rightBtn();  // past the last page the strip wraps to the first
    EXPECT_EQ(strip.count, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0.0f);
}

TEST_F(LevelGridTest, TheCurrentLevelIsPreselectedAfterOneAndAHalfSeconds) {
    struct Case {
        const char* label;
        Keys seeded;
        int selected, firstPlay;
    } cases[] = {
        {"the very first visit plays level 0", {}, 0, 2},
        {"later visits select the current level", {{keys::mode1Level, 3}, {keys::FirstPlay, 2}}, 2, 2},
        {"a first visit with progress still starts at level 0", {{keys::mode1Level, 3}, {keys::FirstPlay, 1}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 17 is none of the expected results, so it shows whether the pre-selection has written
        // yet.
        ASSERT_NO_FATAL_FAILURE(openGrid(kRacing, "Bike", with(c.seeded, {{keys::SelectedLevel, 17}})));
        // Together the two waits pass 1.5 s: at 1.3 s nothing may have changed, at 1.6 s the
        // choice must be stored.
        stepSeconds(1.3);
        EXPECT_EQ(store().getInt(keys::SelectedLevel), 17) << "not yet";
        stepSeconds(0.3);
        EXPECT_EQ(store().getInt(keys::SelectedLevel), c.selected);
        EXPECT_EQ(store().getInt(keys::FirstPlay), c.firstPlay);
    }
}

// `after` lists the store values to check once the press was handled; keys that are not listed are
// not checked.
struct PressCase {
    const char* label;
    const char* scene;
    const char* kind;
    Keys seeded;
    const char* button;
    const char* next;  // "NextSceneName" after the press; nullptr: the "coming" notice instead
    Keys after;
};

TEST_F(LevelGridTest, PressingALevelStartsItThroughTheRightSceneOrSaysItIsComing) {
    // What a racing or adventure press leaves behind: the flags of other modes are cleared, so
    // that the race does not start in a mode set earlier. Rows lay their own expected values over
    // this with `with`.
    const Keys racingFlags = {{keys::StuntMode, 0}, {keys::FreeMode, 0}, {keys::AdvetureMode, 0},
                              {keys::SuperMode, 0}, {keys::MultiplayerMode, 0}};
    // Buttons count from 1 and SelectedLevel from 0, so button "3" stores 2. The cut scene is
    // shown for a career's first start and its flag is then set; rows seeded with that flag go
    // straight to the race. The second row also seeds MultiplayerMode to show that it is cleared.
    const PressCase cases[] = {
        {"the first classic level goes through the cut scene", kRacing, "Bike", {}, "1", "Classic Mode Cut Scene",
         with(racingFlags, {{keys::SelectedLevel, 0}, {keys::FirstRunClassicMode, 1}})},
        {"later classic levels go straight to the race", kRacing, "Atv",
         {{keys::atvmode1Level, 3}, {keys::FirstRunClassicMode, 1}, {keys::MultiplayerMode, 1}}, "3", "Gameplay",
         with(racingFlags, {{keys::SelectedLevel, 2}})},
        {"a super level keeps the super flag", kRacing, "Bike", {{keys::SuperMode, 1}, {keys::Super_mode1Level, 4}},
         "2", "Gameplay", {{keys::SuperMode, 1}, {keys::SelectedLevel, 1}}},
        {"a stunt level plays in the stunt scene", kStunt, "Bike", {{keys::StuntMode, 1}, {keys::SelectedLevel, 9}},
         "1", "StuntMode", {{keys::SelectedLevel, 0}, {keys::StuntMode, 1}}},
        {"the first adventure level goes through the quad bike's cut scene", kAdventure, "Atv",
         {{keys::AdvetureMode, 1}, {keys::SelectedLevel, 9}}, "1", "AdeventureModeCutSceneATV",
         with(racingFlags, {{keys::AdvetureMode, 1}, {keys::SelectedLevel, 0}, {keys::First_Time_AdventureMode, 1}})},
        {"once the story was seen, adventure levels go straight to the course", kAdventure, "Bike",
         {{keys::AdvetureMode, 1}, {keys::First_Time_AdventureMode, 1}, {keys::AdventureLevel, 3}}, "2",
         "AventureMode_H", with(racingFlags, {{keys::AdvetureMode, 1}, {keys::SelectedLevel, 1}})},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(openGrid(c.scene, c.kind, c.seeded));
        // A known value beforehand shows whether the press wrote the key at all.
        store().setString(keys::NextSceneName, "before");
        ASSERT_TRUE(press(c.button));
        stepFrames(1);
        if (c.next) {
            EXPECT_EQ(store().getString(keys::NextSceneName), c.next);
            // The press does not load the target itself: it opens the loading screen, and the
            // stored name tells where to go from there.
            EXPECT_EQ(activeScene(), "LoadingScreen");
        } else {
            EXPECT_EQ(store().getString(keys::NextSceneName), "before");
            EXPECT_EQ(activeScene(), c.scene);
            EXPECT_TRUE(shown("Canvas/Coming"));
            ASSERT_TRUE(press("Canvas/Coming/Close"));
            EXPECT_FALSE(shown("Canvas/Coming"));
        }
        for (const auto& [key, value] : c.after) EXPECT_EQ(store().getInt(key), value) << key;
    }
}

TEST_F(LevelGridTest, LockedLevelsRefusePressesAndTheVideoLevelOffersItsUnlock) {
    // Counter 2 makes level 1 completed, 2 current, 3 the video level and 4 the first locked one.
    ASSERT_NO_FATAL_FAILURE(openGrid(kRacing, "Bike", {{keys::mode1Level, 2}}));
    // pressButton gives the reason for a refusal, so a locked button is told apart from one that
    // was not found.
    EXPECT_EQ(engine->service<UiService>().pressButton("4"), PressResult::NotInteractable);
    ASSERT_TRUE(press("3"));  // the video-marked level
    stepFrames(1);
    EXPECT_EQ(activeScene(), kRacing);
    EXPECT_TRUE(shown("Canvas/UnlockPanel"));
    // No ad service: the player is told, and can close both.
    ASSERT_TRUE(press("Watch"));
    EXPECT_TRUE(shown("Canvas/VideoNotAvailable"));
    // The notice lies over the offer and is closed first. Neither step unlocks anything, so the
    // counter is still 2 at the end.
    ASSERT_TRUE(press("VideoOk"));
    ASSERT_TRUE(press("CloseUnlock"));
    EXPECT_FALSE(shown("Canvas/UnlockPanel"));
    EXPECT_EQ(store().getInt(keys::mode1Level), 2);
}

// Rows with two counters list both in `after`, so a reward given to the wrong kind fails twice:
// once for the missing step and once for the extra one.
struct VideoCase {
    const char* label;
    const char* scene;
    const char* kind;
    Keys seeded;
    Keys after;  // the shown kind's counter moved, the other kind's kept
};

TEST_F(LevelGridTest, AGrantedVideoUnlocksTheNextLevelOfTheKindOnScreen) {
    // Both kinds start from the same number wherever there are two counters. Only the key that
    // changes can then show which one was rewarded.
    const VideoCase cases[] = {
        {"classic quad bike", kRacing, "Atv", {{keys::atvmode1Level, 2}, {keys::mode1Level, 2}},
         {{keys::atvmode1Level, 3}, {keys::mode1Level, 2}}},
        {"classic bike", kRacing, "Bike", {{keys::atvmode1Level, 2}, {keys::mode1Level, 2}},
         {{keys::atvmode1Level, 2}, {keys::mode1Level, 3}}},
        {"super quad bike", kRacing, "Atv",
         {{keys::SuperMode, 1}, {keys::atv_Super_mode1Level, 2}, {keys::Super_mode1Level, 2}},
         {{keys::atv_Super_mode1Level, 3}, {keys::Super_mode1Level, 2}}},
        {"stunt quad bike", kStunt, "Atv", {{keys::StuntMode, 1}, {keys::ATVStuntLevel, 4}, {keys::StuntLevel, 4}},
         {{keys::ATVStuntLevel, 5}, {keys::StuntLevel, 4}}},
        {"adventure", kAdventure, "Atv", {{keys::AdvetureMode, 1}, {keys::AdventureLevel, 6}},
         {{keys::AdventureLevel, 7}}},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NO_FATAL_FAILURE(openGrid(c.scene, c.kind, c.seeded));
        ASSERT_TRUE(LevelRewardedVideo::instance);
        // The reward is given directly, without an ad, which limits this test to the choice of the
        // counter and the reload.
        LevelRewardedVideo::instance->GiveReward();
        // The reload takes effect in a frame, so the active scene is read after one.
        stepFrames(1);
        EXPECT_EQ(activeScene(), c.scene) << "the grid reloads to redraw";
        for (const auto& [key, value] : c.after) EXPECT_EQ(store().getInt(key), value) << key;
    }
}

// The last level has a different number in each career: 30 where counters start at 1, 29 in stunt
// where they start at 0. A reward at that point must leave the counter alone.
TEST_F(LevelGridTest, NoVideoUnlocksPastTheLastLevel) {
    ASSERT_NO_FATAL_FAILURE(openGrid(kRacing, "Bike", {{keys::mode1Level, 30}}));
    LevelRewardedVideo::instance->GiveReward();
    EXPECT_EQ(store().getInt(keys::mode1Level), 30);
    ASSERT_NO_FATAL_FAILURE(openGrid(kStunt, "Bike", {{keys::StuntMode, 1}, {keys::StuntLevel, 29}}));
    LevelRewardedVideo::instance->GiveReward();
    EXPECT_EQ(store().getInt(keys::StuntLevel), 29);
}

TEST_F(LevelGridTest, AVideoWatchedToItsEndThroughTheAdServiceOpensTheLevel) {
    // openGrid is not used here, because it would rebuild the engine and drop the ad service,
    // which has to be installed before the wrapper and the grid.
    recreate(testConfig());
    auto& ads = static_cast<RecordingAdService&>(
        engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
    SceneObject& holder = engine->createObject("AdsManagerWrapper");
    AdsManagerWrapper* wrapper = holder.addComponent<AdsManagerWrapper>();
    wrapper->initialize(true);
    // The callback comes from another thread, as it may from an ad library. The join makes sure it
    // has been delivered before the next frame, so the outcome does not depend on timing.
    std::thread([&] { ads.completeInitialization(); }).join();
    stepFrames(1);
    store().setString(keys::vehicleSelection, "Atv");
    store().setInt(keys::atvmode1Level, 1);
    ASSERT_TRUE(engine->scenes().loadSceneNow(kRacing));
    stepFrames(1);
    // The ad is made ready before the press on Watch; without a ready ad there would be nothing to
    // show.
    ads.setReady(AdFormat::Rewarded, true);
    ASSERT_TRUE(press("2"));
    ASSERT_TRUE(press("Watch"));
    std::thread([&] {
        AdEvent event;
        event.kind = AdEventKind::Reward;
        event.format = AdFormat::Rewarded;
        // The event carries the id of the show that Watch started, which ties the reward to that
        // one showing.
        event.showId = ads.lastShowId();
        ads.fire(event);
    }).join();
    // The event arrived off the main thread. These frames let the game handle it, raise the
    // counter and reload the grid.
    stepFrames(3);
    EXPECT_EQ(store().getInt(keys::atvmode1Level), 2);
    EXPECT_EQ(activeScene(), kRacing);
    // Level 2 changed from the video mark to the current level, so the reloaded grid was drawn
    // from the new counter.
    EXPECT_EQ(drawn(2), 'o');
}

TEST_F(LevelGridTest, TheOpenEveryLevelSwitchWorksOnlyInDeveloperBuilds) {
    recreate(testConfig());
    store().setString(keys::vehicleSelection, "Bike");
    ASSERT_TRUE(engine->scenes().loadSceneNow(kRacing));
    // The switch has to be set between the load and the first frame, before the grid has drawn its
    // buttons; openGrid would already have run that frame.
    engine->findComponent<LevelSelection>()->testLevels = true;
    stepFrames(1);
#ifdef NDEBUG
    // With NDEBUG the switch is ignored: level 1 and the video-marked level 2 are open, as on a
    // fresh install.
    EXPECT_EQ(openButtons(30), 2) << "a shipped build keeps the career's locks";
#else
    EXPECT_EQ(openButtons(30), 30);
#endif
}

// Two dialogs are stacked over the grid, and each back removes one layer. The grid itself is left
// only by the third.
TEST_F(LevelGridTest, BackClosesTheTopmostDialogFirstThenLeavesTheGrid) {
    ASSERT_NO_FATAL_FAILURE(openGrid(kRacing, "Bike", {}));
    ASSERT_TRUE(press("2"));  // the video-marked level's offer
    ASSERT_TRUE(press("Watch"));  // no ad service: "not available" over the offer
    stepFrames(1);
    // back() is called on the navigator instead of pressing a named button, so the test covers the
    // choice of what to close.
    FocusNavigator& keys = engine->service<UiService>().navigator();
    ASSERT_TRUE(keys.back());
    stepFrames(1);
    // The offer must still be there after the first back; closing both at once would lose the
    // player's place.
    EXPECT_FALSE(shown("Canvas/VideoNotAvailable"));
    EXPECT_TRUE(shown("Canvas/UnlockPanel"));
    ASSERT_TRUE(keys.back());
    stepFrames(1);
    EXPECT_FALSE(shown("Canvas/UnlockPanel"));
    EXPECT_EQ(activeScene(), kRacing);
    ASSERT_TRUE(keys.back());
    stepFrames(1);
    EXPECT_NE(activeScene(), kRacing);
}

TEST_F(LevelGridTest, BackLeavesTheGridWithoutAnAdService) {
    // The same flags seed the store and choose the scene. Classic and super have no grid of their
    // own and share the racing one.
    for (const Keys& flags : {kClassic, kSuper, kStuntFlags, kAdventureFlags}) {
        const char* scene = flags.contains(keys::StuntMode) ? kStunt : flags.contains(keys::AdvetureMode) ? kAdventure : kRacing;
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(openGrid(scene, "Bike", flags));
        ASSERT_TRUE(press("Back"));
        stepFrames(1);
        EXPECT_NE(activeScene(), scene);
        // The destination is not named here; it must merely be another scene that exists in the
        // content. Leaving may not wait for an ad, as no ad service is installed.
        EXPECT_TRUE(engine->content().sceneByName(activeScene())) << activeScene();
    }
}

}  // namespace
}  // namespace ks::test
