/*
 * Checks the ads wrapper against a recording ad service, which stores the calls it gets so that
 * tests can read them back. A test builds the wrapper, usually initialises it, marks formats as
 * ready, asks for ads, then fires network events by hand and steps frames. Completion and reward
 * events take effect on the next frame step, while reloads after a hidden ad are requested as the
 * event arrives. Order matters: readiness has to be set before a show, and the show id read after
 * it, because a reward pays only when it carries the id of the show in progress.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "tests/game/ads/ads_fixture.h"

namespace ks {
namespace {

using test::AdsFixture;

// Adds only an owner object for reward actions. The engine, recorder, log, clock and configured
// ids used below are all inherited from the ads fixture.
class AdsManagerWrapperTest : public AdsFixture {
protected:
    // A component whose life decides whether a reward may still be paid to it.
    SceneObject& requester() { return engine->createObject("DoublePrize"); }
};

TEST_F(AdsManagerWrapperTest, InitialisingPassesTheConsentKeyAndTestDevicesThenLoadsOnTheMainThread) {
    AdsManagerWrapper& wrapper = makeWrapper();
    // Has to be switched off before a frame runs; otherwise start-up would initialise as well and
    // spoil the exact list of calls checked below.
    wrapper.initializeAtStartup = false;  // the consent screen's call only
    wrapper.initialize(true);
    const auto calls = ads->calls();
    // The calls are checked by position, since consent, key and test devices must all have reached
    // the service before initialize.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "setHasUserConsent");
    EXPECT_TRUE(calls[0].flag);
    EXPECT_EQ(calls[1].name, "setSdkKey");
    EXPECT_EQ(calls[1].key, configured.sdkKey);
    EXPECT_EQ(calls[2].name, "setTestDeviceIds");
    EXPECT_EQ(ads->testDevices(), configured.testDevices);
    EXPECT_EQ(calls[3].name, "initialize");
    EXPECT_TRUE(log->contains("InitCalled"));

    // Forgets the set-up calls, so that the counts below hold only what completion causes.
    ads->clearCalls();
    fromNetworkThread([&] { ads->completeInitialization(); });
    // The network's thread only raised a flag: nothing happened yet.
    EXPECT_FALSE(wrapper.InitSucceded);
    EXPECT_EQ(ads->count("load"), 0);
    EXPECT_FALSE(log->contains("InitSuccess"));

    // The wrapper picks up the flag on this step and only then marks itself ready, logs and asks
    // for loads.
    stepFrames(1);
    EXPECT_TRUE(wrapper.InitSucceded);
    EXPECT_TRUE(log->contains("InitSuccess"));
    const auto loads = ads->calls();
    // One load for each full-screen format. Banners are missing on purpose: they are created when
    // they are shown.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].unitId, configured.interstitial);
    EXPECT_EQ(loads[1].unitId, configured.rewarded);
    EXPECT_EQ(loads[2].unitId, configured.appOpen);
    for (const auto& call : loads) EXPECT_EQ(call.name, "load");
    // The key and the unit ids must stay out of the log, so one of each kind is searched for.
    for (const char* secret : {configured.sdkKey.c_str(), configured.rewarded.c_str()}) EXPECT_FALSE(log->contains(secret));
}

// The label may change only on the main thread. InitCalled appears without a step because
// initialize is called there, while InitSuccess comes from another thread and has to wait for the
// next frame.
TEST_F(AdsManagerWrapperTest, TheLogLineWidgetShowsTheLastMessageWrittenOnTheFrameStep) {
    AdsManagerWrapper& wrapper = makeWrapper();
    Text& line = *engine->createObject("LogLine").addComponent<Text>();
    wrapper._log = &line;
    wrapper.initialize(false);
    EXPECT_EQ(line.getText(), "InitCalled");
    fromNetworkThread([&] { ads->completeInitialization(); });
    EXPECT_EQ(line.getText(), "InitCalled");
    stepFrames(1);
    EXPECT_EQ(line.getText(), "InitSuccess");
}

TEST_F(AdsManagerWrapperTest, TheDevelopmentSettingInitialisesAtStartWithTheStoredAnswer) {
    // Stored 1 means consent was given and 0 that it was refused. With -1 the test stores nothing
    // at all, and a missing answer must count as no consent.
    for (const int stored : {1, 0, -1}) {
        // Each round needs its own engine and, with it, a newly installed recorder; `ads` would
        // otherwise still point at the service of the previous engine.
        AdsFixture::recreate(test::testConfig());
        ads = &static_cast<RecordingAdService&>(
            engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
        if (stored >= 0) store().setInt("IsInitialize", stored);
        makeWrapper();
        // Adding the component does not initialise by itself; that happens on the first frame
        // step.
        EXPECT_EQ(ads->count("initialize"), 0);
        stepFrames(1);
        ASSERT_EQ(ads->count("initialize"), 1) << stored;
        // The consent call is the first one made, so the flag of the front entry is the answer
        // that was passed on.
        EXPECT_EQ(ads->calls().front().flag, stored == 1) << stored;
    }
}

TEST_F(AdsManagerWrapperTest, EveryShowAndHideIsANoOpBeforeInitialisation) {
    AdsManagerWrapper& wrapper = makeWrapper();
    // Start-up runs on this step and its calls are cleared next. The network never reports
    // completion, so the wrapper stays uninitialised for the rest of the test.
    stepFrames(1);
    ads->clearCalls();
    // Every full-screen format is marked ready, so that only the missing initialisation can hold
    // the shows back.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) ads->setReady(format, true);
    bool paid = false;
    SceneObject& owner = requester();
    wrapper.ShowInterstitial();
    wrapper.ShowRewardedVideo(owner, [&] { paid = true; });
    wrapper.ShowAppOpen();
    wrapper.ShowBanner();
    wrapper.HideBanner();
    wrapper.ShowRectBanner(AdPosition::BottomRight);
    wrapper.HideRectBanner();
    // Still unavailable although the service has a video ready, because initialisation has not
    // succeeded.
    EXPECT_FALSE(wrapper.IsRewardedVideoAvailable());
    EXPECT_TRUE(ads->calls().empty());
    // Nothing was shown, so this id belongs to no request and the action must stay unpaid.
    fire(AdEventKind::Reward, AdFormat::Rewarded, 1);
    stepFrames(2);
    EXPECT_FALSE(paid);
}

// An early request is dropped, not queued. Initialising afterwards neither shows a video for it
// nor lets a later reward event pay its action.
TEST_F(AdsManagerWrapperTest, ARequestBeforeInitialisationNeverPaysEvenOnceTheNetworkIsReady) {
    AdsManagerWrapper& wrapper = makeWrapper();
    SceneObject& owner = requester();
    int paid = 0;
    wrapper.ShowRewardedVideo(owner, [&] { ++paid; });
    initialise(wrapper);
    ads->setReady(AdFormat::Rewarded, true);
    fire(AdEventKind::Reward, AdFormat::Rewarded, 1);
    stepFrames(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads->count("show"), 0);
}

// Without a ready video the request turns into a load and its action is forgotten. If the action
// were kept, a stray reward event could pay for a video nobody watched.
TEST_F(AdsManagerWrapperTest, ARequestWithNoVideoReadyLoadsOneAndNeverPays) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    int paid = 0;
    EXPECT_FALSE(wrapper.IsRewardedVideoAvailable());
    wrapper.ShowRewardedVideo(owner, [&] { ++paid; });
    EXPECT_EQ(ads->count("show"), 0);
    // The loads made by initialisation are no longer in the record, so the single one counted here
    // comes from the request.
    EXPECT_EQ(ads->count("load", AdFormat::Rewarded), 1);
    // The reward carries id 0 while no show is waiting; the wrapper must not take the two for a
    // match.
    fire(AdEventKind::Reward, AdFormat::Rewarded, 0);
    stepFrames(2);
    EXPECT_EQ(paid, 0);
}

// Follows two requests through to payment. The first finds no video and is dropped, the second is
// shown and waits for its reward. The matching event only sets isRewarded; the next frame step
// runs the action and clears the mark, so a repeated event finds nothing left to pay.
TEST_F(AdsManagerWrapperTest, OnlyTheShownRequestPaysExactlyOnceOnTheFrameAfterTheReward) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    int firstPaid = 0, secondPaid = 0;
    wrapper.ShowRewardedVideo(owner, [&] { ++firstPaid; });  // nothing ready: dropped
    ads->setReady(AdFormat::Rewarded, true);
    EXPECT_TRUE(wrapper.IsRewardedVideoAvailable());
    wrapper.ShowRewardedVideo(owner, [&] { ++secondPaid; });
    ASSERT_EQ(ads->count("show", AdFormat::Rewarded), 1);
    // Taken after the show, since the reward has to name this one.
    const uint64_t shown = ads->lastShowId();

    stepFrames(3);  // the video plays; no reward yet
    EXPECT_EQ(secondPaid, 0);
    fire(AdEventKind::Reward, AdFormat::Rewarded, shown);
    // The reward is noted at once but not paid yet, as the event may come from a network thread
    // and the action belongs on the main one.
    EXPECT_TRUE(wrapper.isRewarded());
    EXPECT_EQ(secondPaid, 0);
    stepFrames(1);
    EXPECT_EQ(secondPaid, 1);
    EXPECT_FALSE(wrapper.isRewarded());

    // The network repeats its reward event: the handle was cleared, nothing more is paid.
    fire(AdEventKind::Reward, AdFormat::Rewarded, shown);
    stepFrames(2);
    EXPECT_EQ(secondPaid, 1);
    EXPECT_EQ(firstPaid, 0);
}

// The id in the event has to equal that of the show in progress. Adding 7 gives one that no show
// has had: if the last id were 1, the event would carry 8.
TEST_F(AdsManagerWrapperTest, ARewardForAnotherShowPaysNothing) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    int paid = 0;
    ads->setReady(AdFormat::Rewarded, true);
    wrapper.ShowRewardedVideo(owner, [&] { ++paid; });
    fire(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId() + 7);
    stepFrames(2);
    EXPECT_EQ(paid, 0);
}

// Closing a video without a reward ends its request. Were the first action kept, the second
// video's reward could pay it as well as, or instead of, its own.
TEST_F(AdsManagerWrapperTest, AVideoClosedBeforeItsRewardPaysNothingAndTheNextOnePaysOnlyItsOwnAction) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    int abandoned = 0, watched = 0;
    ads->setReady(AdFormat::Rewarded, true);
    wrapper.ShowRewardedVideo(owner, [&] { ++abandoned; });
    fire(AdEventKind::Hidden, AdFormat::Rewarded, ads->lastShowId(), configured.rewarded);
    stepFrames(1);
    // Marked ready again so that the second request is shown and not dropped, whatever the first
    // show did to this state.
    ads->setReady(AdFormat::Rewarded, true);
    wrapper.ShowRewardedVideo(owner, [&] { ++watched; });
    fire(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId());
    stepFrames(1);
    EXPECT_EQ(abandoned, 0);
    EXPECT_EQ(watched, 1);
}

// An action is run only while its owner exists, because what it captured may belong to that
// object. The dropped reward leaves a line in the log.
TEST_F(AdsManagerWrapperTest, AnActionWhoseOwnerWasDestroyedIsDropped) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    bool paid = false;
    ads->setReady(AdFormat::Rewarded, true);
    wrapper.ShowRewardedVideo(owner, [&] { paid = true; });
    engine->destroy(owner);
    // Lets the destruction take effect before the reward arrives; the find below confirms that it
    // has.
    stepFrames(1);
    ASSERT_EQ(engine->find("DoublePrize"), nullptr);
    fire(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId());
    stepFrames(1);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(log->contains("no longer exists"));
}

// The owner disappears here with its scene and not through a direct destroy. The wrapper outlives
// the scene change and still gets the reward, so it must notice by itself that the owner is gone.
TEST_F(AdsManagerWrapperTest, TheOwnersSceneGoingAwayDropsTheActionToo) {
    loadScene(R"({"objects":[{"name":"AdsManagerWrapper","components":[{"type":"AdsManagerWrapper"}]},
                             {"name":"ResultPanel"}]})");
    // The scene file has already created the wrapper, so it is taken from Instance; makeWrapper
    // would add a second one.
    AdsManagerWrapper& wrapper = *AdsManagerWrapper::Instance;
    initialise(wrapper);
    bool paid = false;
    ads->setReady(AdFormat::Rewarded, true);
    wrapper.ShowRewardedVideo(object("ResultPanel"), [&] { paid = true; });
    loadScene(R"({"objects":[{"name":"MainMenu"}]})", "scenes/MainMenu.json");
    fire(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId());
    stepFrames(1);
    EXPECT_FALSE(paid);
    // With the same wrapper still in place, the missing payment can only be due to the lost owner.
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), &wrapper);
}

// The first wrapper is kept across scene loads. A later one finds it in Instance and destroys its
// own object, so that the ad service is not initialised a second time.
TEST_F(AdsManagerWrapperTest, ThereIsOneWrapperAcrossScenesAndALaterOneDestroysItsObject) {
    loadScene(R"({"objects":[{"name":"AdsManagerWrapper","components":[{"type":"AdsManagerWrapper"}]}]})");
    AdsManagerWrapper* first = AdsManagerWrapper::Instance.get();
    ASSERT_NE(first, nullptr);
    loadScene(R"({"objects":[{"name":"LaterAds","components":[{"type":"AdsManagerWrapper"}]}]})",
              "scenes/Other.json");
    // Gives the later object a frame in which to disappear.
    stepFrames(1);
    EXPECT_EQ(AdsManagerWrapper::Instance.get(), first);
    EXPECT_NE(engine->find("AdsManagerWrapper"), nullptr);
    EXPECT_EQ(engine->find("LaterAds"), nullptr);
    EXPECT_EQ(ads->count("initialize"), 1);
}

TEST_F(AdsManagerWrapperTest, EachFullScreenAdIsLoadedAgainAfterItIsHidden) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        ads->clearCalls();
        // The made-up unit id comes back in the load, which shows that the wrapper reloads the
        // unit named by the event. No frame is stepped before the check, so the load is requested
        // while the event is being handled.
        fire(AdEventKind::Hidden, format, 3, "unit");
        const auto calls = ads->calls();
        ASSERT_EQ(calls.size(), 1u) << adFormatName(format);
        EXPECT_EQ(calls[0].name, "load");
        EXPECT_EQ(calls[0].format, format);
        EXPECT_EQ(calls[0].unitId, "unit");
    }
}

TEST_F(AdsManagerWrapperTest, AFailedLoadIsTriedAgainLater) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    fire(AdEventKind::LoadFailed, AdFormat::Interstitial, 0, configured.interstitial);
    stepSeconds(5);
    EXPECT_EQ(ads->count("load"), 0);
    stepSeconds(5.1);
    EXPECT_EQ(ads->count("load", AdFormat::Interstitial), 1);
}

// One request leads to either a show or a load, not both: with nothing ready it fetches an ad for
// the next time, and with one ready it shows it.
TEST_F(AdsManagerWrapperTest, InterstitialsShowWhenReadyAndOtherwiseLoad) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    wrapper.ShowInterstitial();
    EXPECT_EQ(ads->count("show"), 0);
    EXPECT_EQ(ads->count("load", AdFormat::Interstitial), 1);
    ads->setReady(AdFormat::Interstitial, true);
    // Removes the load made by the first request, which the last check would otherwise count.
    ads->clearCalls();
    wrapper.ShowInterstitial();
    EXPECT_EQ(ads->count("show", AdFormat::Interstitial), 1);
    EXPECT_EQ(ads->count("load"), 0);
}

TEST_F(AdsManagerWrapperTest, BannersAreCreatedAtTheirPositionAndShownAndHidden) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    wrapper.ShowBanner(AdPosition::TopCenter);
    wrapper.ShowRectBanner(AdPosition::BottomLeft);
    wrapper.HideBanner();
    wrapper.HideRectBanner();
    const auto calls = ads->calls();
    // The banner takes three calls (create, adaptive parameter, show), the rectangle two (create,
    // show), and the hides one each: 3 + 2 + 2 = 7.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].name, "createBanner");
    EXPECT_EQ(calls[0].format, AdFormat::Banner);
    EXPECT_EQ(calls[0].position, AdPosition::TopCenter);
    EXPECT_EQ(calls[1].name, "setBannerExtraParameter");
    EXPECT_EQ(calls[1].key, "adaptive_banner");
    EXPECT_EQ(calls[1].value, "true");
    EXPECT_EQ(calls[2].name, "showBanner");
    EXPECT_EQ(calls[2].unitId, configured.banner);
    // The rectangle has a fixed size and gets no adaptive parameter, so its show follows directly
    // after its creation.
    EXPECT_EQ(calls[3].format, AdFormat::MediumRectangle);
    EXPECT_EQ(calls[3].position, AdPosition::BottomLeft);
    EXPECT_EQ(calls[3].unitId, configured.mediumRectangle);
    EXPECT_EQ(calls[4].name, "showBanner");
    EXPECT_EQ(calls[5].name, "hideBanner");
    EXPECT_EQ(calls[5].unitId, configured.banner);
    EXPECT_EQ(calls[6].unitId, configured.mediumRectangle);
}

// An operation invoked by name receives the position as a plain number, which the wrapper has to
// turn into an AdPosition. Code 8 must give the bottom right corner.
TEST_F(AdsManagerWrapperTest, TheRectangleOperationByNameTakesTheNetworksPositionCode) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    ASSERT_TRUE(wrapper.invoke("ShowRectBanner", OpArg(8)));
    ASSERT_EQ(ads->count("createBanner"), 1);
    EXPECT_EQ(ads->calls()[0].position, AdPosition::BottomRight);
}

TEST_F(AdsManagerWrapperTest, AppOpenShowsOnAResumeMoreThan30SecondsAfterTheLastCheck) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    // In each step the clock moves on by `advance` seconds, then the pause state is reported, and
    // `shows` tells whether an app-open ad is expected.
    struct Step {
        double advance;
        bool paused;
        bool shows;
    };
    // The first resume passes; 31 s later shows again; 10 s after that does not, and does not
    // move the mark, so 21 s later (31 s after the last show) it shows again. Pausing never shows.
    const Step steps[] = {{0, false, true}, {31, false, true}, {10, false, false}, {5, true, false}, {16, false, true}};
    for (const Step& step : steps) {
        clock->advanceSeconds(step.advance);
        // Ready in every step, so that only the pause state and the time rule can hold an ad back.
        ads->setReady(AdFormat::AppOpen, true);
        ads->clearCalls();
        engine->setApplicationPaused(step.paused);
        EXPECT_EQ(ads->count("show", AdFormat::AppOpen), step.shows ? 1 : 0) << step.advance;
        // A show also asks for the next ad in the same step, while a pause or a resume that comes
        // too soon asks for neither.
        EXPECT_EQ(ads->count("load", AdFormat::AppOpen), step.shows ? 1 : 0) << step.advance;
    }
}

// Uses a real second thread beside the frame loop, so that reward, repeated reward and hidden can
// arrive at any point of a frame. After each of the 20 rounds the total must equal the round
// number, which rules out both lost and double payments.
TEST_F(AdsManagerWrapperTest, RewardsArrivingWhileFramesRunArePaidOnceEach) {
    AdsManagerWrapper& wrapper = makeWrapper();
    initialise(wrapper);
    SceneObject& owner = requester();
    std::atomic<int> paid{0};
    for (int round = 1; round <= 20; ++round) {
        ads->setReady(AdFormat::Rewarded, true);
        wrapper.ShowRewardedVideo(owner, [&] { paid.fetch_add(1); });
        // Read before the thread starts and copied into it, so that its events all carry this
        // round's id.
        const uint64_t shown = ads->lastShowId();
        // The network calls back (twice, as some networks do) while the game keeps running.
        std::thread network([&, shown] {
            AdEvent reward;
            reward.kind = AdEventKind::Reward;
            reward.format = AdFormat::Rewarded;
            reward.showId = shown;
            ads->fire(reward);
            ads->fire(reward);
            // The hidden event has the same format and id and may arrive before the frame that
            // pays, so a reward already received must survive it.
            AdEvent hidden = reward;
            hidden.kind = AdEventKind::Hidden;
            ads->fire(hidden);
        });
        // The limit of 10000 frames turns a lost reward into a failed check instead of an endless
        // loop. Yielding gives the network thread a chance to run.
        for (int frame = 0; frame < 10000 && paid.load() < round; ++frame) {
            stepFrames(1);
            std::this_thread::yield();
        }
        // Joining first makes sure that every event has been delivered; the two further steps
        // would then reveal a second payment.
        network.join();
        stepFrames(2);
        ASSERT_EQ(paid.load(), round);
    }
}

}  // namespace
}  // namespace ks
