// Where the ads appear: the free-ride timed interstitial and its countdown, the map's trigger,
// the loading screen's rectangle, the banner strip, the icon-ad rule and the watchdog.
#include <gtest/gtest.h>

#include <thread>

#include "engine/physics/box_collider.h"
#include "engine/platform/services/anr_supervisor.h"
#include "engine/ui/text.h"
#include "game/ads/ads_panel.h"
#include "game/ads/ads_trigger_script.h"
#include "game/ads/banner_dummy_bar.h"
#include "game/ads/icon_ads.h"
#include "game/ads/loading_screen_ads.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/freeride/call_panel.h"
#include "tests/game/ads/ads_fixture.h"

namespace ks {
namespace {

// Starts with an initialised wrapper and a ready interstitial, so a finished countdown can show
// its ad at once. Readiness is set after initialise, and the fixture's ads pointer always belongs
// to the current engine, so recreating the engine means renewing both.
class AdPlacementsTest : public test::AdsFixture {
protected:
    AdPlacementsTest() {
        initialise(makeWrapper());
        ads->setReady(AdFormat::Interstitial, true);
    }
    // The free-ride HUD's ad panel with its background, countdown text, after-ad panel and call screen.
    AdsPanel& makeAdsPanel(bool freeRide = true) {
        // The mode and vehicle are stored before the panel exists, so they are in place whenever
        // it reads them.
        store().setInt(keys::FreeMode, freeRide ? 1 : 0);
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        SceneObject& holder = engine->createObject("AdsPanel");
        // The holder stays inactive until its fields are filled in, so the panel first becomes
        // active with its objects already wired.
        holder.setActive(false);
        AdsPanel& panel = *holder.addComponent<AdsPanel>();
        panel.Bg = &engine->createObject("Bg");
        panel.Bg->setActive(false);
        SceneObject& text = engine->createObject("AdsText");
        text.setActive(false);
        panel.AdsText = text.addComponent<Text>();
        panel.AfterAdsPanel = &engine->createObject("AfterAdsPanel");
        panel.callPanel = &engine->createObject("CallPanel");
        panel.callPanel->setActive(false);
        holder.setActive(true);
        return panel;
    }
    // A new engine on the same clock with the recording network and a ready wrapper.
    void restart() {
        // Recreating replaces the engine, so references to panels, triggers or phones made earlier
        // must not be used afterwards. The shared clock carries on from its current time.
        EngineConfig config = test::testConfig();
        config.clock = clock;
        recreate(config);
        ads = &static_cast<RecordingAdService&>(
            engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
        initialise(makeWrapper());
        ads->setReady(AdFormat::Interstitial, true);
    }
    // Game time and the wall clock move together, as they do in a real run.
    void play(double seconds) {
        // Frames last a tenth of a second. Adding 0.5 rounds the count to the nearest whole frame,
        // so 1.2 seconds gives 12 frames even if the product falls slightly under 12.
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            // The clock moves before the frame runs, so code reading either time source in that
            // frame sees the same 0.1 second step.
            clock->advanceSeconds(0.1);
            stepFrames(1, 0.1);
        }
    }
    int interstitials() const { return ads->count("show", AdFormat::Interstitial); }
    std::string countdownText(const AdsPanel& panel) const {
        // A hidden text reads as empty whatever string it still holds, so comparing with "" checks
        // that the countdown is off the screen.
        return panel.AdsText->object().activeSelf() ? panel.AdsText->text : "";
    }
};

TEST_F(AdPlacementsTest, TheFirstTimedAdCountsDownAbout135SecondsIntoFreeRide) {
    AdsPanel& panel = makeAdsPanel();
    // The helper never deactivates this object, so it is the panel that hides it on becoming
    // active.
    EXPECT_FALSE(panel.AfterAdsPanel->activeSelf());
    play(134);
    EXPECT_FALSE(panel.countingDown());
    // Stops at 135.5 seconds, about half a second into the countdown. The one-second steps that
    // follow then sample the middle of each number (136.5 reads 2, 137.5 reads 1) and stay clear
    // of the moments when the text changes.
    play(1.5);
    ASSERT_TRUE(panel.countingDown());
    EXPECT_TRUE(panel.Bg->activeSelf());
    EXPECT_EQ(countdownText(panel), "Ads Showing in 3 Seconds");
    play(1);
    EXPECT_EQ(countdownText(panel), "Ads Showing in 2 Seconds");
    play(1);
    EXPECT_EQ(countdownText(panel), "Ads Showing in 1 Seconds");
    EXPECT_EQ(interstitials(), 0);
    play(1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(panel.Bg->activeSelf());
    EXPECT_EQ(countdownText(panel), "");
    EXPECT_TRUE(panel.AfterAdsPanel->activeSelf());
    // The game stays paused behind the after-ad panel until its button is pressed, which restores
    // the time scale to 1.
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_EQ(store().getInt(keys::Adnumber), 1);

    panel.AfterAdsPanel_button();
    EXPECT_EQ(engine->time().timeScale(), 1);
    EXPECT_FALSE(panel.AfterAdsPanel->activeSelf());
    EXPECT_FALSE(panel.callPanel->activeSelf()) << "no call was showing, so none appears after the ad";
}

TEST_F(AdPlacementsTest, ARingingCallPostponesTheTimedAdAndOtherModesHaveNone) {
    AdsPanel& panel = makeAdsPanel();
    panel.callPanel->setActive(true);
    // Runs well past the 135 second mark, so the ad is already due and only the call holds it
    // back.
    play(200);
    EXPECT_FALSE(panel.countingDown());
    panel.callPanel->setActive(false);
    // Hiding the call does not start the ad by itself; the counter moves only once a later check
    // has run.
    EXPECT_EQ(store().getInt(keys::Adnumber), 0);
    // The next 5-second check after the call starts the countdown.
    play(5);
    EXPECT_EQ(store().getInt(keys::Adnumber), 1);

    // The second half needs a fresh engine because the free-ride panel above has already begun its
    // ad. From here on, panel refers to an object of the old engine.
    EngineConfig config = test::testConfig();
    config.clock = clock;
    recreate(config);
    ads = &static_cast<RecordingAdService&>(
        engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
    AdsPanel& raceOnly = makeAdsPanel(false);
    // More than twice the free-ride wait, so a timed ad that was merely late would still be
    // caught.
    play(300);
    EXPECT_FALSE(raceOnly.countingDown());
}

TEST_F(AdPlacementsTest, OverlappingStartsRunOneCountdown) {
    AdsPanel& panel = makeAdsPanel();
    SceneObject& rider = engine->createObject("Rider");
    rider.setTag("Player");
    Collider& body = *rider.addComponent<BoxCollider>();
    SceneObject& stranger = engine->createObject("Opponent");
    Collider& other = *stranger.addComponent<BoxCollider>();
    AdsTrigger_Script& trigger = *engine->createObject("AdsTrigger").addComponent<AdsTrigger_Script>();

    // An untagged collider is ignored; the trigger reacts to the rider, whose object carries the
    // Player tag.
    trigger.onTriggerEnter(other);
    EXPECT_FALSE(panel.countingDown());
    // Places the triggered countdown at 129 to 132 seconds, so that it overlaps a 5-second check.
    play(129);
    trigger.onTriggerEnter(body);
    EXPECT_TRUE(panel.countingDown());
    EXPECT_EQ(store().getInt(keys::ISGamePlayTriggerAds), 1);
    play(1);
    // Riding through again and the timed check falling due: neither restarts the countdown.
    trigger.onTriggerEnter(body);
    // 2.2 seconds after the first pass the text reads 1. Had the second pass at 130 seconds
    // restarted the countdown, only 1.2 seconds would have gone by and it would read 2.
    play(1.2);
    EXPECT_EQ(countdownText(panel), "Ads Showing in 1 Seconds");
    play(1);
    EXPECT_EQ(interstitials(), 1);
    // The flag is set while a countdown started by the map trigger runs, and is back to 0 once its
    // ad has shown.
    EXPECT_EQ(store().getInt(keys::ISGamePlayTriggerAds), 0);
    panel.AfterAdsPanel_button();
    // Carries the ride past 135 seconds, where the first timed ad would have come, and shows that
    // the triggered ad is not followed by a second one.
    play(10);
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(AdPlacementsTest, TheMapTriggerOpensThePhoneAndACoveredCallComesBack) {
    // Whether the call screen shows when the ad starts, and when a call rings during the countdown.
    const struct {
        bool ringingAtStart, ringsDuringCountdown, shownAfter;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    // The call must come back if it was showing at either moment: when the countdown began or when
    // the ad covered it. Only the first case has no call at all, so nothing may appear after its
    // ad.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ringingAtStart << c.ringsDuringCountdown);
        // A new engine for each case gives a phone that has not yet been allowed to ring, which
        // the assertion below relies on.
        restart();
        AdsPanel& panel = makeAdsPanel();
        CallPanel& phone = *engine->createObject("Calls").addComponent<CallPanel>();
        // Phone and ad panel share one call screen object, so what one hides or shows is what the
        // other sees.
        phone.Bg = panel.callPanel;
        ASSERT_FALSE(phone.afterAdsTrigger);
        SceneObject& rider = engine->createObject("Rider");
        rider.setTag("Player");
        Collider& body = *rider.addComponent<BoxCollider>();
        auto& trigger = *engine->createObject("AdTrigger").addComponent<AdsTrigger_Script>();
        panel.callPanel->setActive(c.ringingAtStart);

        trigger.onTriggerEnter(body);
        EXPECT_TRUE(phone.afterAdsTrigger) << "calls are allowed from the first pass on";
        EXPECT_FALSE(panel.callPanel->activeSelf()) << "the countdown covers the call";
        // The call is raised halfway through the 3 second countdown; the 2 seconds after it bring
        // the total to 3.5, past the ad.
        play(1.5);
        if (c.ringsDuringCountdown) panel.callPanel->setActive(true);
        play(2);
        ASSERT_TRUE(panel.AfterAdsPanel->activeSelf());
        EXPECT_FALSE(panel.callPanel->activeSelf()) << "the ad covers the call";
        panel.AfterAdsPanel_button();
        EXPECT_EQ(panel.callPanel->activeSelf(), c.shownAfter);
    }
}

TEST_F(AdPlacementsTest, ACallAboutToRingPostponesTheTimedAd) {
    AdsPanel& panel = makeAdsPanel();
    CallPanel& phone = *engine->createObject("Calls").addComponent<CallPanel>();
    phone.Bg = panel.callPanel;
    // Counted down to its ring, its screen not up yet.
    phone.callNotify = true;
    play(140);
    EXPECT_EQ(store().getInt(keys::Adnumber), 0);
    phone.callNotify = false;
    play(5);
    EXPECT_EQ(store().getInt(keys::Adnumber), 1);
}

TEST_F(AdPlacementsTest, TheShippedFreeRideWiresItsTriggerPhoneAndBike) {
    restart();
    // The mode and vehicle must be stored before the scene loads, since its objects start up
    // during the load and the frames after it.
    store().setInt(keys::FreeMode, 1);
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepFrames(2);
    SceneObject* volume = engine->findByPath("Gameplay/FreeRide/Map/AdTrigger");
    ASSERT_TRUE(volume);
    auto* trigger = volume->getComponent<AdsTrigger_Script>();
    ASSERT_TRUE(trigger);
    ASSERT_TRUE(AdsPanel::Instance && CallPanel::Instance);
    AdsPanel& panel = *AdsPanel::Instance;
    // Covering a call and bringing it back works only if the scene wires both components to the
    // same screen object.
    EXPECT_EQ(panel.callPanel.get(), CallPanel::Instance->Bg.get());
    EXPECT_FALSE(CallPanel::Instance->afterAdsTrigger);
    // Both events must hold exactly one call, with a resolved target, on the bike's camera
    // component. An unresolved target fails with the name of its operation.
    for (const EventList* list : {&panel.resetVehicle, &panel.centreSteering}) {
        ASSERT_EQ(list->calls.size(), 1u);
        EXPECT_TRUE(list->calls[0].target) << list->calls[0].operation;
        EXPECT_EQ(list->calls[0].component, "BikeCamera");
    }
    SceneObject* rider = engine->findWithTag("Player");
    ASSERT_TRUE(rider);
    Collider* body = rider->getComponentInChildren<Collider>();
    ASSERT_TRUE(body);
    // Calls the trigger directly with the rider's collider, so the test does not depend on driving
    // the bike there.
    trigger->onTriggerEnter(*body);
    EXPECT_TRUE(CallPanel::Instance->afterAdsTrigger);
    EXPECT_TRUE(panel.countingDown());
    EXPECT_TRUE(log->contains("AdsPanel: Ads Showing in 3 Seconds"));
    // Just over the 3 second countdown, so the ad has shown and the game is paused.
    play(3.2);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(panel.AfterAdsPanel->activeSelf());
    EXPECT_EQ(engine->time().timeScale(), 0);
}

TEST_F(AdPlacementsTest, TheLoadingScreenShowsItsRectangleBottomRightWhileShown) {
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top);
        // Clearing the log in each pass keeps the counts below to one screen's calls.
        ads->clearCalls();
        SceneObject& screen = engine->createObject("Loading");
        screen.setActive(false);
        screen.addComponent<LoadingScreenAds>()->istopEnable = top;
        screen.setActive(true);
        // Kept in a local so that begin and end refer to the same list.
        const auto calls = ads->calls();
        const auto created = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
            return call.name == "createBanner" && call.format == AdFormat::MediumRectangle &&
                   call.position == AdPosition::BottomRight;
        });
        EXPECT_EQ(created, top ? 0 : 1);
        screen.setActive(false);
        // Hiding the screen asks for one hide with either setting, even when no bottom-right
        // rectangle was created.
        EXPECT_EQ(ads->count("hideBanner"), 1);
    }
}

TEST_F(AdPlacementsTest, OneBannerStripSurvivesSceneLoads) {
    // Three bars stand in for three scene loads that each bring their own; after a frame one must
    // remain.
    for (int scene = 0; scene < 3; ++scene) engine->createObject("BannerDummyBar").addComponent<BannerDummyBar>();
    stepFrames(1);
    int strips = 0;
    for (SceneObject* root : engine->roots())
        if (root->getComponent<BannerDummyBar>()) ++strips;
    EXPECT_EQ(strips, 1);
    ASSERT_TRUE(BannerDummyBar::instance);
    EXPECT_TRUE(BannerDummyBar::instance->object().survivesSceneChanges());
}

TEST_F(AdPlacementsTest, TheIconAdNeverCoversTheDailyReward) {
    SceneObject& daily = engine->createObject("DailyReward");
    SceneObject& icon = engine->createObject("IconAd");
    auto& rule = *engine->createObject("Rule").addComponent<DisableIconAdUpdate>();
    rule.dailyRewardPanel = &daily;
    rule.iconAds = &icon;
    // The last pass opens the daily reward again, so the rule has to keep following the panel and
    // not act just once.
    for (const bool dailyShown : {true, false, true}) {
        daily.setActive(dailyShown);
        stepFrames(1);
        EXPECT_EQ(icon.activeSelf(), !dailyShown);
    }
}

TEST_F(AdPlacementsTest, TheShippedMenusKeepOneBannerStripAndHideTheIconAdForTheDailyReward) {
    restart();
    // Loading the menu after the consent scene is the step where a second strip could appear
    // beside the surviving one.
    for (const char* scene : {"Consent", "MainMenu"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
        stepFrames(2);
        EXPECT_EQ(engine->findComponents<BannerDummyBar>(true).size(), 1u);
    }
    auto* rule = engine->findComponent<DisableIconAdUpdate>(true);
    ASSERT_TRUE(rule && rule->dailyRewardPanel && rule->iconAds);
    for (const bool dailyShown : {true, false}) {
        rule->dailyRewardPanel->setActive(dailyShown);
        stepFrames(1);
        EXPECT_EQ(rule->iconAds->activeSelf(), !dailyShown);
    }
}

TEST_F(AdPlacementsTest, TheWatchdogReportsAStalledMainThreadOnce) {
    ANRSupervisor& supervisor = engine->service<ANRSupervisor>();
    supervisor.start(0.1);
    // Frames that keep coming must not count as a stall, so the supervisor starts from zero before
    // the sleep.
    stepFrames(3);
    EXPECT_EQ(supervisor.stallsReported(), 0);
    // Four times the limit without a frame is still one stall.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(supervisor.stallsReported(), 1);
    EXPECT_TRUE(log->contains("ANRSupervisor: the main thread has not begun a frame for"));
}

}  // namespace
}  // namespace ks
