/*
 * Drives the simulated ad service through a headless engine and judges it by its events, its state
 * queries and the quads it puts on the overlay. A typical test installs the service with quick
 * settings, initialises it, loads an ad, shows it and steps engine time past each delay; the order
 * matters, since loads and shows before initialisation fail. Events arrive on the service's own
 * thread and are collected in a locked AdEventLog. Window events published on the SdlEventHub
 * reach the service and, unless a full-screen ad holds them back, the game's listener.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/content.h"
#include "engine/core/runner_context.h"
#include "engine/draw/draw_list.h"
#include "engine/platform/ads/simulated_ad_service.h"
#include "engine/platform/sdl_events.h"
#include "tests/engine/platform/ad_event_log.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

constexpr const char* kUnit = "unit-rewarded";

// A fill rate of 1 takes chance out of loading, and the delays of half a second are long enough to
// look just before and just after them.
AdSettings quickSettings() {
    AdSettings settings;
    settings.fillRate = 1;
    settings.initDelay = 0.5;
    settings.loadDelay = 0.5;
    settings.showSeconds = 2;
    settings.closeEarly = true;
    return settings;
}

// Holds the installed service and its event log. Members of this class are destroyed before those
// of the base, which is why the destructor drops the engine first, while the log is still there.
class SimulatedAdServiceTest : public test::EngineFixture {
protected:
    // The service's thread may still deliver to the event log while the engine goes away.
    ~SimulatedAdServiceTest() override { engine.reset(); }

    SimulatedAdService& install(AdSettings settings = quickSettings()) {
        service = &engine->installService<AdService>(std::make_unique<SimulatedAdService>(*engine, settings));
        events = std::make_unique<test::AdEventLog>(*service);
        return *static_cast<SimulatedAdService*>(service);
    }
    // Initialises and loads one ad of the format, stepping until it is ready.
    SimulatedAdService& ready(AdFormat format, AdSettings settings = quickSettings()) {
        SimulatedAdService& ads = install(settings);
        ads.initialize();
        // The extra 0.05 s steps just past the delay instead of landing on it.
        stepSeconds(settings.initDelay + 0.05);
        ads.load(format, kUnit);
        stepSeconds(settings.loadDelay + 0.05);
        EXPECT_TRUE(ads.isReady(format, kUnit));
        // Drops the initialisation and loading events, so tests count only what showing the ad
        // causes.
        events->clear();
        return ads;
    }
    size_t overlayQuads() { return engine->service<OverlayQueue>().layer(SimulatedAdService::kOverlayLayer).indices.size() / 6; }

    AdService* service = nullptr;
    std::unique_ptr<test::AdEventLog> events;
};

TEST_F(SimulatedAdServiceTest, InitialisesAfterItsDelayAndCallsBackFromItsOwnThread) {
    SimulatedAdService& ads = install();
    ads.initialize();
    EXPECT_FALSE(ads.isInitialized());
    // 0.4 s is short of the 0.5 s delay; the next 0.15 s brings it to 0.55 s.
    stepSeconds(0.4);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_TRUE(events->all().empty());
    stepSeconds(0.15);
    EXPECT_TRUE(ads.isInitialized());
    const auto all = events->all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].event.kind, AdEventKind::Initialized);
    EXPECT_NE(all[0].thread, std::this_thread::get_id());
}

TEST_F(SimulatedAdServiceTest, LoadsTakeTheirDelayAndFollowTheFillRate) {
    struct Case {
        double fill;
        AdEventKind outcome;
        bool ready;
    };
    for (const Case c : {Case{1, AdEventKind::Loaded, true}, Case{0, AdEventKind::LoadFailed, false}}) {
        AdSettings settings = quickSettings();
        settings.fillRate = c.fill;
        // A fresh engine per case, so that neither loaded ads nor events carry over from the case
        // before.
        recreate(test::testConfig());
        SimulatedAdService& ads = install(settings);
        ads.initialize();
        stepSeconds(0.55);
        ads.load(AdFormat::Interstitial, kUnit);
        stepSeconds(0.4);
        EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, kUnit));
        EXPECT_EQ(events->count(c.outcome), 0);
        stepSeconds(0.15);
        EXPECT_EQ(events->count(c.outcome), 1) << "fill " << c.fill;
        EXPECT_EQ(ads.isReady(AdFormat::Interstitial, kUnit), c.ready);
        for (const auto& entry : events->all()) EXPECT_NE(entry.thread, std::this_thread::get_id());
    }
}

TEST_F(SimulatedAdServiceTest, RequestsBeforeInitialisationFail) {
    SimulatedAdService& ads = install();
    ads.load(AdFormat::Rewarded, kUnit);
    EXPECT_EQ(ads.show(AdFormat::Rewarded, kUnit), 0u);
    stepFrames(1);
    const auto all = events->all();
    // The load reports its failure as an event, while the refused show answers with 0 alone, so
    // there is a single event.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].event.kind, AdEventKind::LoadFailed);
    EXPECT_EQ(all[0].event.error, "not initialised");
}

TEST_F(SimulatedAdServiceTest, ShowingWithNothingLoadedReturnsZeroAndReportsNothing) {
    SimulatedAdService& ads = install();
    ads.initialize();
    stepSeconds(0.55);
    events->clear();
    EXPECT_EQ(ads.show(AdFormat::Interstitial, kUnit), 0u);
    stepFrames(2);
    EXPECT_TRUE(events->all().empty());
    EXPECT_FALSE(ads.showingFormat());
}

TEST_F(SimulatedAdServiceTest, AWatchedRewardedVideoPaysThenHidesHeadless) {
    SimulatedAdService& ads = ready(AdFormat::Rewarded);
    const uint64_t id = ads.show(AdFormat::Rewarded, kUnit);
    ASSERT_NE(id, 0u);
    // The ad is used up as soon as show accepts it, before a frame has run.
    EXPECT_FALSE(ads.isReady(AdFormat::Rewarded, kUnit));
    stepFrames(1);
    EXPECT_EQ(ads.showingFormat(), AdFormat::Rewarded);
    EXPECT_GT(overlayQuads(), 0u);
    EXPECT_EQ(events->count(AdEventKind::Displayed), 1);
    EXPECT_EQ(events->count(AdEventKind::Revenue), 1);
    EXPECT_EQ(events->count(AdEventKind::Reward), 0);

    // Past the 2 s of showSeconds. The reward has to come before Hidden, so a listener that acts
    // on Hidden already knows whether it was earned.
    stepSeconds(2.05);
    EXPECT_FALSE(ads.showingFormat());
    EXPECT_EQ(overlayQuads(), 0u);
    EXPECT_EQ((events->kinds()),
              (std::vector{AdEventKind::Displayed, AdEventKind::Revenue, AdEventKind::Reward, AdEventKind::Hidden}));
    for (const auto& entry : events->all()) {
        EXPECT_EQ(entry.event.showId, id);
        EXPECT_EQ(entry.event.unitId, kUnit);
    }
}

TEST_F(SimulatedAdServiceTest, ClosingEarlyForfeitsTheRewardAndIsOnlyOfferedWhenAllowed) {
    for (const bool closeEarly : {true, false}) {
        recreate(test::testConfig());
        AdSettings settings = quickSettings();
        settings.closeEarly = closeEarly;
        SimulatedAdService& ads = ready(AdFormat::Rewarded, settings);
        ads.show(AdFormat::Rewarded, kUnit);
        stepSeconds(1);
        EXPECT_EQ(ads.canCloseShowingAd(), closeEarly);
        EXPECT_EQ(ads.closeShowingAd(), closeEarly);
        stepFrames(1);
        EXPECT_EQ(events->count(AdEventKind::Reward), 0) << "closeEarly " << closeEarly;
        EXPECT_EQ(events->count(AdEventKind::Hidden), closeEarly ? 1 : 0);
        EXPECT_EQ(ads.showingFormat().has_value(), !closeEarly);
    }
}

TEST_F(SimulatedAdServiceTest, TheCloseControlAnswersEscapeAClickAndATouchOnIt) {
    const AdRect close = adCloseButtonRect(1280, 720);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = static_cast<int>(close.x + close.width / 2);
    click.button.y = static_cast<int>(close.y + close.height / 2);
    SDL_Event missed = click;
    // Same height as the button but at the middle of the screen, left of it, so this click must
    // not close the ad.
    missed.button.x = 640;
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, unlike mouse positions in pixels,
    // hence the division by 1280 and 720.
    touch.tfinger.x = (close.x + close.width / 2) / 1280.0f;
    touch.tfinger.y = (close.y + close.height / 2) / 720.0f;
    struct Case {
        const char* name;
        SDL_Event event;
        bool closes;
    };
    for (const Case& c : {Case{"escape", escape, true}, Case{"click", click, true}, Case{"click elsewhere", missed, false},
                          Case{"touch", touch, true}}) {
        recreate(test::testConfig());
        SimulatedAdService& ads = ready(AdFormat::Interstitial);
        ads.show(AdFormat::Interstitial, kUnit);
        stepFrames(1);
        engine->service<SdlEventHub>().publish(c.event);
        stepFrames(1);
        EXPECT_EQ(!ads.showingFormat().has_value(), c.closes) << c.name;
        EXPECT_EQ(events->count(AdEventKind::Hidden), c.closes ? 1 : 0) << c.name;
    }
}

TEST_F(SimulatedAdServiceTest, AFullScreenAdKeepsPressesFromTheGameButNotReleases) {
    std::vector<Uint32> reachedGame;
    // The game's listener is registered before the service is installed, so holding presses back
    // can't depend on the service having registered first.
    engine->service<SdlEventHub>().addListener([&](const SDL_Event& e) { reachedGame.push_back(e.type); });
    SimulatedAdService& ads = ready(AdFormat::Interstitial);
    auto publish = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 360;
        engine->service<SdlEventHub>().publish(e);
    };
    publish(SDL_MOUSEBUTTONDOWN);
    ads.show(AdFormat::Interstitial, kUnit);
    stepFrames(1);
    // This releases the press made before the ad came up. If it were held back, the game would
    // think the button still down.
    publish(SDL_MOUSEBUTTONUP);
    publish(SDL_MOUSEBUTTONDOWN);
    publish(SDL_MOUSEMOTION);
    publish(SDL_WINDOWEVENT);
    ASSERT_TRUE(ads.closeShowingAd());
    publish(SDL_MOUSEBUTTONDOWN);
    // Of the six events, the press and the motion during the ad are missing. The last press comes
    // through without a frame in between, so closing lifts the block at once.
    EXPECT_EQ(reachedGame, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_WINDOWEVENT,
                                                 SDL_MOUSEBUTTONDOWN}));
}

TEST_F(SimulatedAdServiceTest, AFailedShowUsesTheAdUp) {
    AdSettings settings = quickSettings();
    settings.showFailRate = 1;
    SimulatedAdService& ads = ready(AdFormat::Interstitial, settings);
    const uint64_t id = ads.show(AdFormat::Interstitial, kUnit);
    // A show that fails later still returns an id; the failure comes as an event, and the ad is
    // gone all the same.
    EXPECT_NE(id, 0u);
    stepFrames(1);
    EXPECT_EQ(events->kinds(), std::vector{AdEventKind::DisplayFailed});
    EXPECT_FALSE(ads.showingFormat());
    EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, kUnit));
}

TEST_F(SimulatedAdServiceTest, BannersAppearOnceLoadedAtTheirPlaceAndHide) {
    SimulatedAdService& ads = install();
    ads.initialize();
    stepSeconds(0.55);
    ads.createBanner(AdFormat::Banner, "top", AdPosition::TopCenter);
    ads.createBanner(AdFormat::MediumRectangle, "rect", AdPosition::BottomRight);
    ads.showBanner("top");
    ads.showBanner("rect");
    stepFrames(1);
    // showBanner came before the load had finished, so it is remembered and takes effect once the
    // 0.5 s delay is over.
    EXPECT_FALSE(ads.isBannerVisible("top"));
    stepSeconds(0.55);
    EXPECT_TRUE(ads.isBannerVisible("top"));
    EXPECT_TRUE(ads.isBannerVisible("rect"));
    EXPECT_GT(overlayQuads(), 0u);

    const AdRect top = *ads.bannerPlace("top");
    EXPECT_NEAR(top.x + top.width / 2, 640, 0.5);
    EXPECT_FLOAT_EQ(top.y, 0);
    const AdRect rect = *ads.bannerPlace("rect");
    EXPECT_FLOAT_EQ(rect.x + rect.width, 1280);
    EXPECT_FLOAT_EQ(rect.y + rect.height, 720);

    ads.hideBanner("top");
    ads.hideBanner("rect");
    stepFrames(1);
    EXPECT_FALSE(ads.isBannerVisible("top"));
    EXPECT_EQ(overlayQuads(), 0u);
    EXPECT_EQ(events->count(AdEventKind::Revenue), 2);
}

TEST_F(SimulatedAdServiceTest, AnEmptyBannerTriesAgainByItself) {
    AdSettings settings = quickSettings();
    settings.fillRate = 0;
    settings.bannerRetrySeconds = 1;
    SimulatedAdService& ads = install(settings);
    ads.initialize();
    stepSeconds(0.55);
    ads.createBanner(AdFormat::Banner, "top", AdPosition::TopCenter);
    // Fails after the load delay, then once more every retry second.
    stepSeconds(2.6);
    // Failures fall at about 0.5, 1.5 and 2.5 s, all within the 2.6 s. Adding the load delay to
    // every retry wait would put them at 0.5 and 2.0 s and give only two.
    EXPECT_EQ(events->count(AdEventKind::LoadFailed), 3);
    EXPECT_FALSE(ads.isBannerVisible("top"));
}

TEST_F(SimulatedAdServiceTest, TheSameSeedFillsTheSameRequests) {
    auto outcomes = [&] {
        // A fresh engine and service start the random sequence anew; carrying on with the old
        // service would compare different parts of it.
        recreate(test::testConfig());
        AdSettings settings = quickSettings();
        settings.fillRate = 0.5;
        SimulatedAdService& ads = install(settings);
        ads.initialize();
        stepSeconds(0.55);
        std::vector<AdEventKind> kinds;
        for (int i = 0; i < 12; ++i) {
            events->clear();
            ads.load(AdFormat::Interstitial, "unit" + std::to_string(i));
            stepSeconds(0.55);
            // The log was cleared before this load, so the first entry is its outcome; at() throws
            // if none came.
            kinds.push_back(events->kinds().at(0));
        }
        return kinds;
    };
    const auto first = outcomes();
    EXPECT_EQ(first, outcomes());
    // Both outcomes must occur among the twelve, or two equal lists would prove nothing about the
    // seed.
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventKind::Loaded), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), AdEventKind::LoadFailed), 0);
}

TEST_F(SimulatedAdServiceTest, TheRunnersAdsOptionOverridesTheSettingsFile) {
    engine->service<RunnerContext>().adSettings = "fill=0,show=1";
    auto* ads = dynamic_cast<SimulatedAdService*>(&adService(*engine));
    ASSERT_NE(ads, nullptr);
    EXPECT_DOUBLE_EQ(ads->settings().fillRate, 0);
    EXPECT_DOUBLE_EQ(ads->settings().showSeconds, 1);
    // The override text doesn't name the delay, so it must still be the file's value.
    EXPECT_DOUBLE_EQ(ads->settings().loadDelay, readAdSettingsFile(engine->content().root() / "settings" / "ads.json").loadDelay);
}

TEST_F(SimulatedAdServiceTest, KeysUnitsAndTestDevicesNeverReachTheLog) {
    SimulatedAdService& ads = install();
    ads.setSdkKey("secret-sdk-key");
    ads.setTestDeviceIds({"secret-device"});
    ads.setHasUserConsent(true);
    ads.initialize();
    stepSeconds(0.55);
    ads.load(AdFormat::Rewarded, "secret-unit");
    stepSeconds(0.55);
    ads.show(AdFormat::Rewarded, "secret-unit");
    stepSeconds(2.1);
    ads.load(AdFormat::Banner, "secret-unit");  // a misuse, reported by event only
    stepFrames(1);
    EXPECT_TRUE(ads.hasUserConsent());
    // Shows that the ad really ran to its end with these values, so the log had its chance to
    // mention them.
    EXPECT_EQ(events->count(AdEventKind::Reward), 1);
    for (const char* secret : {"secret-sdk-key", "secret-device", "secret-unit"}) EXPECT_FALSE(log->contains(secret));
}

TEST_F(SimulatedAdServiceTest, AReplacedServiceNoLongerAnswersWindowEvents) {
    install();
    // ready() installs a second service and points events at a new log, so what is counted below
    // belongs to that one.
    SimulatedAdService& ads = ready(AdFormat::Interstitial);  // replaces the first one
    ads.show(AdFormat::Interstitial, kUnit);
    stepFrames(1);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    engine->service<SdlEventHub>().publish(escape);
    stepFrames(1);
    EXPECT_FALSE(ads.showingFormat());
    EXPECT_EQ(events->count(AdEventKind::Hidden), 1);
}

}  // namespace
}  // namespace ks
