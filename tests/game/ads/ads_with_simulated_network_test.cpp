/*
 * Runs the ads wrapper against the simulated ad network, where loading, playing and closing follow
 * from time passing and not from events fired by the test. The constructor installs the network
 * before it adds the wrapper and steps until the first ads are loaded. Each test then asks for ads
 * and steps to just before or just after a known moment.
 */
#include <gtest/gtest.h>

#include "engine/platform/ads/simulated_ad_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// The wrapper on the simulated network, headless: ads load, play their length and close by
// themselves, and every callback comes from the network's own thread.
class AdsWithSimulatedNetworkTest : public test::EngineFixture {
protected:
    AdsWithSimulatedNetworkTest() {
        AdSettings settings;
        // With a fill rate of 1 no load comes back empty, and the fixed delays let the tests count
        // in seconds.
        settings.fillRate = 1;
        settings.initDelay = 0.5;
        settings.loadDelay = 0.5;
        settings.showSeconds = 3;
        network = static_cast<SimulatedAdService*>(
            &engine->installService<AdService>(std::make_unique<SimulatedAdService>(*engine, settings)));
        wrapper = engine->createObject("AdsManagerWrapper").addComponent<AdsManagerWrapper>();
        // Initialising takes 0.5 s and loading another 0.5 s; the remaining 0.2 s covers the
        // frames in between.
        stepSeconds(1.2);  // initialised at start (the development setting), then everything loads
    }
    ~AdsWithSimulatedNetworkTest() override { engine.reset(); }

    SimulatedAdService* network = nullptr;
    AdsManagerWrapper* wrapper = nullptr;
};

TEST_F(AdsWithSimulatedNetworkTest, AWatchedVideoPaysOnceAndTheNextOneLoads) {
    ASSERT_TRUE(wrapper->InitSucceded);
    ASSERT_TRUE(wrapper->IsRewardedVideoAvailable());
    SceneObject& owner = engine->createObject("CompletePanel");
    int paid = 0;
    wrapper->ShowRewardedVideo(owner, [&] { ++paid; });
    EXPECT_EQ(network->showingFormat(), AdFormat::Rewarded);
    EXPECT_FALSE(wrapper->IsRewardedVideoAvailable());
    // Stops just short of the 3 s video. The next 0.2 s brings the total to 3.1 s, past its end.
    stepSeconds(2.9);
    EXPECT_EQ(paid, 0);
    stepSeconds(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(network->showingFormat());
    // Long enough for the 0.5 s load delay.
    stepSeconds(0.6);  // reloaded after it was hidden
    EXPECT_TRUE(wrapper->IsRewardedVideoAvailable());
    stepSeconds(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsWithSimulatedNetworkTest, AVideoClosedEarlyPaysNothing) {
    SceneObject& owner = engine->createObject("CompletePanel");
    bool paid = false;
    wrapper->ShowRewardedVideo(owner, [&] { paid = true; });
    stepSeconds(1);
    ASSERT_TRUE(network->closeShowingAd());
    // About 1 s of the 3 s had played, so these 4 s run well past the normal end, where a reward
    // would have come.
    stepSeconds(4);
    EXPECT_FALSE(paid);
}

TEST_F(AdsWithSimulatedNetworkTest, InterstitialAndBannersShowThroughTheWrapper) {
    wrapper->ShowInterstitial();
    EXPECT_EQ(network->showingFormat(), AdFormat::Interstitial);
    stepSeconds(3.1);
    EXPECT_FALSE(network->showingFormat());
    wrapper->ShowBanner();
    wrapper->ShowRectBanner(AdPosition::BottomRight);
    // The banners become visible once their 0.5 s load is over.
    stepSeconds(0.6);
    EXPECT_TRUE(network->isBannerVisible(wrapper->BannerID));
    EXPECT_TRUE(network->isBannerVisible(wrapper->RectBannerID));
    wrapper->HideRectBanner();
    EXPECT_FALSE(network->isBannerVisible(wrapper->RectBannerID));
}

}  // namespace
}  // namespace ks
