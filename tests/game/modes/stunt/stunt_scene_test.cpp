// The stunt scene as it ships: the first level's volumes acting on the real vehicle. The vehicle
// is put into each volume as a fall or a ride would bring it there.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/platform/ads/recording_ad_service.h"
#include "engine/ui/ui_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/hud/ui_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/modes/stunt/stunt_mode_check_point_handler.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/vehicles/bike_respawn.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class StuntSceneTest : public EngineFixture {
protected:
    void openLevel(const char* kind, int level, int beaten, bool videoReady = false) {
        recreate(testConfig());
        if (videoReady) {
            ads = &static_cast<RecordingAdService&>(
                engine->installService<AdService>(std::make_unique<RecordingAdService>(*engine)));
            AdsManagerWrapper* wrapper = engine->createObject("AdsManagerWrapper").addComponent<AdsManagerWrapper>();
            wrapper->initialize(true);
            std::thread([this] { ads->completeInitialization(); }).join();
            stepFrames(1);
            ads->setReady(AdFormat::Rewarded, true);
        }
        store().setString(keys::vehicleSelection, kind);
        store().setInt(keys::StuntMode, 1);
        store().setInt(keys::SelectedLevel, level);
        store().setInt(std::string(kind) == "Atv" ? keys::ATVStuntLevel : keys::StuntLevel, beaten);
        store().setInt(keys::GameRewardS, 1000);
        ASSERT_TRUE(engine->scenes().loadSceneNow("StuntMode"));
        stepSeconds(1);
        ASSERT_TRUE(PlayersSpawnManager::instance && PlayersSpawnManager::instance->player);
    }
    SceneObject& player() { return *PlayersSpawnManager::instance->player; }
    SceneObject& levelPart(const std::string& name) {
        SceneObject* part = engine->findByPath("Gameplay/Levels/Level 0/" + name);
        EXPECT_TRUE(part) << name;
        return *part;
    }
    // Puts the vehicle into the volume `name` and lets the contact land.
    void ride(const std::string& name, double seconds = 0.2) {
        const Vec3 at = levelPart(name).transform().position();
        StuntVehicle::fromContact(player()).placeAt(RespawnPose{at, Quat(1, 0, 0, 0)});
        stepSeconds(seconds);
    }
    void rideClear() {
        const Vec3 start = levelPart("Spawn").transform().position();
        StuntVehicle::fromContact(player()).placeAt(RespawnPose{start, Quat(1, 0, 0, 0)});
        stepSeconds(0.6);
    }
    StuntLevelRun& run() { return StuntModeTrackManager::of(*engine)->levelRun(); }
    bool shown(const char* path) {
        const SceneObject* o = engine->findByPath(std::string("Gameplay/ObjectReferences/") + path);
        return o && o->activeInHierarchy();
    }
    void finishVideo() {
        std::thread([this] {
            AdEvent event;
            event.kind = AdEventKind::Reward;
            event.format = AdFormat::Rewarded;
            event.showId = ads->lastShowId();
            ads->fire(event);
        }).join();
        stepFrames(3);
    }
    RecordingAdService* ads = nullptr;
    std::string livesShown() { return hudText(raceHudController(*engine)->RemaningLivesText.get()); }
};

TEST_F(StuntSceneTest, TheFinishPaysOnceAndAFallAfterItChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(openLevel("Bike", 0, 0));
    ride("Finish 0");
    EXPECT_TRUE(run().finished());
    // During the celebration: back through the finish, then off the deck into the sea.
    rideClear();
    ride("Finish 0");
    ride("Fail 0", 2.5);
    EXPECT_EQ(run().lives(), 2);
    EXPECT_FALSE(run().failed());
    stepSeconds(7);
    const int paid = store().getInt(keys::GameRewardS) - 1000;
    EXPECT_GE(paid, 2500 + 501);
    EXPECT_LT(paid, 5000 + 501);
    EXPECT_EQ(store().getInt(keys::StuntLevel), 1);
    EXPECT_TRUE(raceHudController(*engine)->levelCompleteStuntMode->activeInHierarchy());
    stepSeconds(8);
    EXPECT_EQ(store().getInt(keys::GameRewardS) - 1000, paid) << "paid once";
    EXPECT_EQ(store().getInt(keys::StuntLevel), 1);
}

TEST_F(StuntSceneTest, EachFallCostsOneLifeAndRespawnsAtTheLastCheckpoint) {
    for (const char* kind : {"Bike", "Atv"}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(openLevel(kind, 0, 3));
        ride("Checkpoint 0");
        const Vec3 checkpoint = levelPart("Checkpoint 0").transform().position();
        for (int livesLeft : {1, 0}) {
            ride("Fail 0", 2);
            EXPECT_EQ(run().lives(), livesLeft);
            EXPECT_EQ(livesShown(), "LIVES " + std::to_string(livesLeft));
            // Back on the deck at the checkpoint, whichever vehicle carries on (a quad bike is a new one).
            const Vec3 at = player().transform().position();
            EXPECT_NEAR(at.z, checkpoint.z, 3.0f);
            EXPECT_GT(at.y, checkpoint.y - 3.0f);
        }
        // No life left and no video: the level fails; a replayed level neither pays nor advances.
        ride("Fail 0", 3);
        EXPECT_TRUE(run().failed());
        EXPECT_EQ(store().getInt(std::string(kind) == "Atv" ? keys::ATVStuntLevel : keys::StuntLevel), 3);
        EXPECT_EQ(store().getInt(keys::GameRewardS), 1000);
    }
}

TEST_F(StuntSceneTest, WithAVideoReadyTheRunHasThreeLivesThenARevive) {
    ASSERT_NO_FATAL_FAILURE(openLevel("Atv", 0, 0, true));
    EXPECT_EQ(livesShown(), "LIVES 3") << "the text follows the set-up's third life";
    for (int fall = 0; fall < 3; ++fall) ride("Fail 0", 2);
    EXPECT_EQ(run().lives(), 0);
    ride("Fail 0", 2);
    ASSERT_TRUE(shown("Panels/Revive"));
    ASSERT_EQ(engine->service<UiService>().pressButton("Watch"), PressResult::Pressed);
    finishVideo();
    EXPECT_FALSE(shown("Panels/Revive"));
    EXPECT_FALSE(run().failed());
    EXPECT_EQ(livesShown(), "LIVES 0");
    // The revived quad bike is back on the deck at the start, not left where it fell.
    EXPECT_NEAR(player().transform().position().z, levelPart("Spawn").transform().position().z, 3.0f);
    EXPECT_GT(player().transform().position().y, levelPart("Spawn").transform().position().y - 3.0f);
    // Declining the next offer (the next video loaded meanwhile) fails the level.
    stepSeconds(1);
    ads->setReady(AdFormat::Rewarded, true);
    ride("Fail 0", 2);
    ASSERT_TRUE(shown("Panels/Revive"));
    ASSERT_EQ(engine->service<UiService>().pressButton("Later"), PressResult::Pressed);
    stepFrames(1);
    EXPECT_TRUE(run().failed());
    EXPECT_TRUE(shown("Results/StuntFail"));
}

}  // namespace
}  // namespace ks::test
