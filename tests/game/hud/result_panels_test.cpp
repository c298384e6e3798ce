/*
 * Drives the HUD's result panels: rewards doubled by a rewarded video, career levels unlocked on
 * leaving, the first-time notice and the buttons that load the next scene. In the ad tests an
 * event is fired from a second thread, the ad wrapper takes it up on the next frame, and the
 * controller then changes the stored coins and the panel. That is why those tests step a frame
 * between firing an event and checking its effect. Tests that need no ads open the race HUD
 * directly and never touch the ad members.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/ads/recording_ad_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "tests/game/hud/hud_fixture.h"

namespace ks::test {
namespace {

class ResultPanelsTest : public HudFixture {
protected:
    // The race HUD beside an initialised ad wrapper on the recording network.
    void openWithAds() {
        // The recording service goes in before the wrapper is created and initialised, so the
        // wrapper works with it from the start. The cast recovers the recording type, which the
        // tests need for setReady, fire and lastShowId.
        ads = &static_cast<RecordingAdService&>(
            engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
        wrapper = engine->createObject("AdsManagerWrapper").addComponent<AdsManagerWrapper>();
        controller = &openRace();
        wrapper->initialize(true);
        // With the last argument true, the kind, format and id are ignored: the thread completes
        // the initialisation instead of firing an event. The frame after it lets the wrapper act
        // on that.
        fromNetwork(AdEventKind::Initialized, AdFormat::Rewarded, 0, true);
        stepFrames(1);
    }
    // Sends an event from another thread, as the network does.
    void fromNetwork(AdEventKind kind, AdFormat format, uint64_t showId, bool initialisation = false) {
        // Capturing by reference is sound because the thread is joined before this method returns.
        // The join also means the event has been handed over before the test goes on, so one
        // stepped frame is enough to see its effect.
        std::thread network([&] {
            if (initialisation) return ads->completeInitialization();
            AdEvent event;
            event.kind = kind;
            event.format = format;
            event.showId = showId;
            ads->fire(event);
        });
        network.join();
    }
    // The network grants the reward of the last show; the wrapper pays on its next frame.
    void watchToTheEnd() {
        // The reward carries the id of the latest show, which ties it to the video that the
        // controller asked for.
        fromNetwork(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId());
        stepFrames(1);
    }
    int coins() { return store().getInt(keys::GameRewardS); }

    // These stay null until openWithAds() has run, so a test that calls openRace() alone must use
    // the controller reference it returns.
    RecordingAdService* ads = nullptr;
    AdsManagerWrapper* wrapper = nullptr;
    UIController* controller = nullptr;
};

// One row of the career table. The selected index counts from 0 and the counter from 1, so a level
// is at the frontier when selected + 1 equals before: index 4 with counter 5 gives 6, while index
// 2 with counter 5 leaves 5.
struct UnlockCase {
    const char* label;
    const char* kind;
    Keys mode;  // mode flags
    int selected;
    bool won;
    const char* counter;
    int before, after;
};

TEST_F(ResultPanelsTest, LeavingAWonLevelAdvancesItsCareerCounterOnlyAtTheFrontier) {
    const UnlockCase cases[] = {
        {"index 4 won at the frontier", "Bike", {}, 4, true, keys::mode1Level, 5, 6},
        {"index 2 replayed below it", "Bike", {}, 2, true, keys::mode1Level, 5, 5},
        {"index 4 lost", "Bike", {}, 4, false, keys::mode1Level, 5, 5},
        {"quad bike career", "Atv", {}, 0, true, keys::atvmode1Level, 1, 2},
        {"super-hero career", "Bike", {{keys::SuperMode, 1}}, 3, true, keys::Super_mode1Level, 4, 5},
        {"super-hero quad bike", "Atv", {{keys::SuperMode, 1}}, 3, true, keys::atv_Super_mode1Level, 4, 5},
        {"stunt has no counter here", "Bike", {{keys::StuntMode, 1}}, 4, true, keys::mode1Level, 5, 5},
        {"multiplayer has none", "Bike", {{keys::MultiplayerMode, 1}}, 4, true, keys::mode1Level, 5, 5},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        store().setString(keys::vehicleSelection, c.kind);
        // The flags together with the vehicle kind pick the counter that advances. The stunt and
        // multiplayer rows are won at the frontier and watch the plain bike counter, which shows
        // that those modes do not fall back to it.
        for (const auto& [key, value] : c.mode) store().setInt(key, value);
        store().setInt(keys::SelectedLevel, c.selected);
        store().setInt(c.counter, c.before);
        UIController& hud = openRace();
        object("ObjectReferences/Complete").setActive(c.won);
        hud.btnEvents("home");
        hud.btnEvents("home");  // a second press in the same frame unlocks nothing more
        EXPECT_EQ(store().getInt(c.counter), c.after);
    }
}

TEST_F(ResultPanelsTest, AStuntRewardOf3000DoubledShows6000AndAdds3000MoreCoinsOnce) {
    store().setInt(keys::StuntMode, 1);  // a stunt scene
    openWithAds();
    store().setInt(keys::GameRewardS, 3000);  // the base reward, credited by the result
    object("ObjectReferences/StuntComplete").setActive(true);
    controller->doublereward = 3000;
    ads->setReady(AdFormat::Rewarded, true);

    controller->showDoubleRewardedVideo();
    EXPECT_TRUE(controller->double_reward);
    // The flag goes down while a request is open and comes back up once the reward is paid, as the
    // check after watchToTheEnd() shows.
    EXPECT_FALSE(engine->service<PluginsInitialization>().isRewarded.load());
    watchToTheEnd();
    EXPECT_EQ(coins(), 6000);
    EXPECT_EQ(hudText(&object("ObjectReferences/StuntComplete/Reward")), "6000");
    EXPECT_FALSE(shown("ObjectReferences/StuntComplete/Double"));
    EXPECT_FALSE(controller->double_reward);
    EXPECT_TRUE(engine->service<PluginsInitialization>().isRewarded.load());

    // The second event carries the same show id as the first, but double_reward is already false,
    // so the balance stays at 6000.
    watchToTheEnd();  // a repeated reward event
    EXPECT_EQ(coins(), 6000);
}

// The balance and the label show different sums. The balance grows by the race reward, 2500 + 2100
// = 4600, while the label shows that reward doubled, 2 x 2100 = 4200, whatever coins were held
// before.
TEST_F(ResultPanelsTest, ARaceRewardDoubledShowsTheTotalEarned) {
    openWithAds();
    store().setInt(keys::GameRewardS, 2500);
    object("ObjectReferences/Complete").setActive(true);
    controller->double_reward_value = 2100;
    ads->setReady(AdFormat::Rewarded, true);
    controller->showDoubleRewardedVideo();
    watchToTheEnd();
    EXPECT_EQ(coins(), 4600);
    EXPECT_EQ(hudText(&object("ObjectReferences/Complete/Cash")), "4200");
    EXPECT_FALSE(shown("ObjectReferences/Complete/Double"));
}

// A request made while no video is ready must not stay open. Otherwise a reward arriving later,
// once an ad has loaded, would pay for a video that this request never showed.
TEST_F(ResultPanelsTest, ADoubleRequestBeforeTheAdIsReadyNeverPays) {
    openWithAds();
    store().setInt(keys::GameRewardS, 1000);
    object("ObjectReferences/Complete").setActive(true);
    controller->double_reward_value = 1000;
    controller->showDoubleRewardedVideo();
    EXPECT_EQ(shownSlot(), 6);  // "Video Not Available"
    ads->setReady(AdFormat::Rewarded, true);
    // Two rewards arrive, one with show id 0 and one with the last recorded id, and neither may
    // change the 1000 coins.
    fromNetwork(AdEventKind::Reward, AdFormat::Rewarded, 0);
    watchToTheEnd();
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(shown("ObjectReferences/Complete/Double"));
}

TEST_F(ResultPanelsTest, AVideoClosedBeforeItsEndPaysNothingAndTheButtonStays) {
    openWithAds();
    store().setInt(keys::GameRewardS, 1000);
    object("ObjectReferences/Complete").setActive(true);
    controller->double_reward_value = 1000;
    ads->setReady(AdFormat::Rewarded, true);
    controller->showDoubleRewardedVideo();
    // Hidden arrives without a Reward before it, which is how a video closed early looks to the
    // wrapper. Three frames are stepped so that a payment made a little late would be noticed too.
    fromNetwork(AdEventKind::Hidden, AdFormat::Rewarded, ads->lastShowId());
    stepFrames(3);
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(shown("ObjectReferences/Complete/Double"));
}

TEST_F(ResultPanelsTest, TheMultiplayerRewardPaysOnlyForAnOpenDoubleRequest) {
    openWithAds();
    store().setInt(keys::GameRewardS, 400);
    object("ObjectReferences/MultiplayerWin").setActive(true);

    // Calling the payout directly skips the request, so the coins and the Double button must stay
    // as they are. The same call at the end of the test comes after the request has been paid and
    // closed, and again adds nothing to the 800.
    controller->MultiPLayer_reward();  // a stray completion with no request under way
    EXPECT_EQ(coins(), 400);
    EXPECT_TRUE(shown("ObjectReferences/MultiplayerWin/Double"));

    ads->setReady(AdFormat::Rewarded, true);
    controller->MultiPlayer_showDoubleRewardedVideo();
    watchToTheEnd();
    EXPECT_EQ(coins(), 800);
    EXPECT_EQ(hudText(&object("ObjectReferences/MultiplayerWin/Figure/Cash")), "800");
    EXPECT_FALSE(shown("ObjectReferences/MultiplayerWin/Double"));
    controller->MultiPLayer_reward();
    EXPECT_EQ(coins(), 800);
}

TEST_F(ResultPanelsTest, AFirstTimeNoticeShowsOnceForFourSeconds) {
    UIController& hud = openRace();
    // Notice 1 is guarded by ModeUnlock and notice 0 by TrackUnlock. With the first key already at
    // 1 its notice is skipped, text included, while the untouched second key lets its notice
    // appear and is then set to 1.
    store().setInt(keys::ModeUnlock, 1);
    hud.RewardDialogue(1);
    EXPECT_FALSE(shown("ObjectReferences/Notice"));
    EXPECT_EQ(hudText(&object("ObjectReferences/Notice/Text")), "");
    EXPECT_EQ(store().getInt(keys::ModeUnlock), 1);
    EXPECT_EQ(store().getInt(keys::TrackUnlock), 0);

    hud.RewardDialogue(0);
    EXPECT_TRUE(shown("ObjectReferences/Notice"));
    EXPECT_EQ(hudText(&object("ObjectReferences/Notice/Text")), "Tracks open");
    EXPECT_EQ(store().getInt(keys::TrackUnlock), 1);
    // The two steps bracket the four seconds: at 3.9 s the notice is still up, and at 4.1 s it is
    // gone.
    stepSeconds(3.9);
    EXPECT_TRUE(shown("ObjectReferences/Notice"));
    stepSeconds(0.2);
    EXPECT_FALSE(shown("ObjectReferences/Notice"));
}

TEST_F(ResultPanelsTest, TheNetworksRewardedVideoEventsReachTheHudOnTheNextFrame) {
    openWithAds();
    EXPECT_FALSE(controller->is_available);
    fromNetwork(AdEventKind::Loaded, AdFormat::Rewarded, 0);
    EXPECT_FALSE(controller->is_available);  // not on the network's thread
    stepFrames(1);
    EXPECT_TRUE(controller->is_available);
    fromNetwork(AdEventKind::LoadFailed, AdFormat::Interstitial, 0);  // another format: no change
    stepFrames(1);
    EXPECT_TRUE(controller->is_available);
    fromNetwork(AdEventKind::LoadFailed, AdFormat::Rewarded, 0);
    stepFrames(1);
    EXPECT_FALSE(controller->is_available);
    // A video that fails to display brings up slot 6, the same notice as a request made before an
    // ad is ready.
    fromNetwork(AdEventKind::DisplayFailed, AdFormat::Rewarded, 1);
    stepFrames(1);
    EXPECT_EQ(shownSlot(), 6);
}

// One button's row: the handler to call, the scene it must load and the stored keys expected
// afterwards. An empty list checks no keys.
struct NavigationCase {
    const char* label;
    void (UIController::*press)();
    const char* scene;
    Keys after;
};

TEST_F(ResultPanelsTest, EachResultButtonLoadsItsSceneWithNormalTime) {
    const NavigationCase cases[] = {
        {"stunt retry", &UIController::RestartBtnFun, "Gameplay", {{keys::StuntMode, 1}, {keys::SelectedLevel, 6}}},
        {"stunt next", &UIController::NextBtnFun, "Gameplay", {{keys::StuntMode, 1}, {keys::SelectedLevel, 7}}},
        {"next multiplayer race", &UIController::NextRace_button, "VehicleSelection",
         {{keys::Next_Race, 1}, {keys::MultiplayerMode, 1}, {keys::StuntMode, 0}, {keys::FreeMode, 0},
          {keys::AdvetureMode, 0}, {keys::SuperMode, 0}}},
        {"mode selection", &UIController::gotoModeSelection, "GameModeSelection", {}},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        // All four mode flags start at 1, so the zeros expected after the next multiplayer race
        // prove that the button cleared them. The stunt rows expect StuntMode to survive, with
        // level 6 kept by retry and raised to 7 by next.
        for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::AdvetureMode, keys::SuperMode})
            store().setInt(flag, 1);
        store().setInt(keys::SelectedLevel, 6);
        UIController& hud = openRace();
        engine->time().setTimeScale(0);
        (hud.*c.press)();
        // Checked before any frame is stepped, so it is the press itself that restores time and
        // not the scene load that follows.
        EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
        stepFrames(1);
        EXPECT_EQ(activeScene(), c.scene);
        for (const auto& [key, value] : c.after) EXPECT_EQ(store().getInt(key), value) << key;
    }
}

// The stored roster picks the garage: 0 returns to the ordinary one and 1 to the super one.
TEST_F(ResultPanelsTest, TheNextRivalRaceReturnsToTheGarageOfTheRosterRaced) {
    for (auto [roster, garage] : {std::pair{0, "VehicleSelection"}, std::pair{1, "Super VehicleSelection"}}) {
        SCOPED_TRACE(garage);
        start();
        store().setInt(keys::MultiPlayerChar, roster);
        UIController& hud = openRace();
        hud.NextRace_button();
        stepFrames(1);
        EXPECT_EQ(activeScene(), garage);
    }
}

}  // namespace
}  // namespace ks::test
