// The stunt scene as it ships: the first level's volumes acting on the real vehicle. The vehicle
// is put into each volume as a fall or a ride would bring it there.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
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
    void openLevel(const char* kind, int level, int beaten) {
        recreate(testConfig());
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

}  // namespace
}  // namespace ks::test
