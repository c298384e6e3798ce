/*
 * Checks the small components that turn showing, hiding or pressing a panel into calls to the ad
 * network. The fixture first brings up a wrapper, whose answer arrives on another thread and is
 * taken on the next frame, and then clears the call log. Tests build a hidden panel, set its
 * fields, switch it on or off and read what the recording network was asked to do. Timed behaviour
 * is reached by stepping game time, and network events take effect on the frame after they are
 * fired.
 */
#include <gtest/gtest.h>

#include "game/ads/on_event_ad.h"
#include "game/ads/plugins_initialization.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/show_ads.h"
#include "tests/game/ads/ads_fixture.h"

namespace ks {
namespace {

class AdsHelpersTest : public test::AdsFixture {
protected:
    AdsHelpersTest() { initialise(makeWrapper()); }

    // A hidden panel with one component, configured before it is first shown.
    template <class T>
    T& panel(const std::function<void(T&)>& configure = {}) {
        // The panel stays hidden until the test activates it, so options set in configure are in
        // place when the component first reacts to being shown. Without a configure function the
        // component keeps its defaults.
        SceneObject& object = engine->createObject("Panel");
        object.setActive(false);
        T& component = *object.addComponent<T>();
        if (configure) configure(component);
        return component;
    }
};

TEST_F(AdsHelpersTest, ShowAdsShowsTheRectangleAtBottomRightAtOnceOrAfterTheDelay) {
    struct Case {
        bool quick;
        bool interstitial;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // Panels from earlier passes stay in the scene, so the log is cleared to count only the
        // new panel's calls.
        ads->clearCalls();
        ShowAds& show = panel<ShowAds>([&](ShowAds& s) {
            s.quick = c.quick;
            s.isToShowInterstitial = c.interstitial;
        });
        show.object().setActive(true);
        if (!c.quick) {
            // The two steps bracket the delay: nothing at 2.4 seconds, the rectangle by 2.6. The
            // quick case steps no frame at all, so its calls must come from the activation itself.
            stepSeconds(2.4);
            EXPECT_EQ(ads->count("createBanner"), 0);
            stepSeconds(0.2);
        }
        ASSERT_EQ(ads->count("createBanner"), 1) << c.quick;
        EXPECT_EQ(ads->calls().back().name, "showBanner");
        // No interstitial has been marked ready here, so asking for one is seen as a load request.
        EXPECT_EQ(ads->count("load", AdFormat::Interstitial), c.interstitial ? 1 : 0);
        const auto calls = ads->calls();
        const auto create = std::find_if(calls.begin(), calls.end(), [](const auto& k) { return k.name == "createBanner"; });
        EXPECT_EQ(create->position, AdPosition::BottomRight);
    }
}

TEST_F(AdsHelpersTest, HidingTheShowAdsPanelHidesTheRectangleUnlessAskedToKeepIt) {
    for (const bool keep : {false, true}) {
        ShowAds& show = panel<ShowAds>([&](ShowAds& s) {
            s.quick = true;
            s.dontHideRectAd = keep;
        });
        show.object().setActive(true);
        // Drops the calls made by showing the panel, leaving only those caused by hiding it.
        ads->clearCalls();
        show.object().setActive(false);
        EXPECT_EQ(ads->count("hideBanner"), keep ? 0 : 1) << keep;
    }
}

TEST_F(AdsHelpersTest, APanelClosedWithinTheDelayShowsNoRectangle) {
    ShowAds& show = panel<ShowAds>();
    show.object().setActive(true);
    stepSeconds(1);
    show.object().setActive(false);
    ads->clearCalls();
    // Brings the total to 4 seconds, well past the delay, so a request left pending by the closed
    // panel would show up here.
    stepSeconds(3);
    EXPECT_EQ(ads->count("createBanner"), 0);
}

TEST_F(AdsHelpersTest, OnEventAdShowsItsKindWithThePanel) {
    OnEventAd& rect = panel<OnEventAd>([](OnEventAd& a) { a.type = OnEventAd::AdType::RectBanner; });
    rect.object().setActive(true);
    ASSERT_EQ(ads->count("createBanner"), 1);
    EXPECT_EQ(ads->calls()[0].position, AdPosition::BottomLeft);
    rect.object().setActive(false);
    EXPECT_EQ(ads->count("hideBanner"), 1);

    ads->clearCalls();
    OnEventAd& interstitial = panel<OnEventAd>([](OnEventAd& a) { a.type = OnEventAd::AdType::Int; });
    ads->setReady(AdFormat::Interstitial, true);
    interstitial.object().setActive(true);
    // An interstitial panel has no banner of its own, so closing it must not send a hide.
    interstitial.object().setActive(false);
    EXPECT_EQ(ads->count("show", AdFormat::Interstitial), 1);
    EXPECT_EQ(ads->count("hideBanner"), 0);
}

TEST_F(AdsHelpersTest, RewardedVideoAsksOnlyOnceAPluginIsReadyAndSetsTheLatchWhenPaid) {
    auto& plugins = engine->service<PluginsInitialization>();
    RewardedVideo& button = panel<RewardedVideo>();
    // The ad is ready from the start, so the plugin flag is the only thing that can stop the first
    // request.
    ads->setReady(AdFormat::Rewarded, true);
    button.showRewardedVideo();
    EXPECT_EQ(ads->count("show"), 0);

    plugins.isPluginInitialized = true;
    // The latch is set beforehand to show that a new request clears it; otherwise an earlier
    // reward could pass for this one.
    plugins.isRewarded = true;
    button.showRewardedVideo();
    EXPECT_EQ(ads->count("show", AdFormat::Rewarded), 1);
    EXPECT_FALSE(plugins.isRewarded);
    fire(AdEventKind::Reward, AdFormat::Rewarded, ads->lastShowId());
    // The reward arrives on the network's thread and reaches the latch on the next frame.
    stepFrames(1);
    EXPECT_TRUE(plugins.isRewarded);
}

TEST_F(AdsHelpersTest, TestingAdNeedsAReadyPlugin) {
    ShowAds& show = panel<ShowAds>();
    ads->setReady(AdFormat::Interstitial, true);
    show.TestingAd();
    EXPECT_EQ(ads->count("show"), 0);
    engine->service<PluginsInitialization>().isPluginInitialized = true;
    show.TestingAd();
    EXPECT_EQ(ads->count("show", AdFormat::Interstitial), 1);
}

TEST_F(AdsHelpersTest, HelpersDoNothingWithoutAWrapper) {
    engine->destroyImmediate(*engine->find("AdsManagerWrapper"));
    ASSERT_FALSE(AdsManagerWrapper::Instance);
    ads->clearCalls();
    // With quick set, a request would be made on activation, so the test needs no frames to catch
    // one.
    ShowAds& show = panel<ShowAds>([](ShowAds& s) { s.quick = true; });
    OnEventAd& event = panel<OnEventAd>();
    show.object().setActive(true);
    event.object().setActive(true);
    show.object().setActive(false);
    event.object().setActive(false);
    EXPECT_TRUE(ads->calls().empty());
}

}  // namespace
}  // namespace ks
