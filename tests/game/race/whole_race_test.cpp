#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/settings_keys.h"
#include "game/race/track_builder.h"
#include "game/race/track_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class WholeRaceTest : public EngineFixture {
protected:
    // Plays the racing scene at a level with the player on autopilot until a result is reported
    // (or ten minutes of game time pass); returns the report.
    nlohmann::json race(int level, const char* kind) {
        store().setString(keys::vehicleSelection, kind);
        store().setInt(keys::SelectedLevel, level);
        store().setInt(keys::GameRewardS, 500);
        auto& context = engine->service<RunnerContext>();
        context.autopilot = true;
        EXPECT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        for (int second = 0; second < 600 && !context.reportEntries().contains("outcome"); ++second) stepSeconds(1);
        return context.reportEntries();
    }
};

TEST_F(WholeRaceTest, EveryTrackFinishesWithAResult) {
    for (int track = 0; track < 5; ++track) {
        recreate(testConfig());
        const nlohmann::json report = race(track, track % 2 ? vehicle_kind::Atv : vehicle_kind::Bike);
        ASSERT_TRUE(report.contains("outcome")) << "track " << track << ": " << report.dump();
        EXPECT_EQ(report["track"], track);
        const std::string outcome = report["outcome"];
        EXPECT_TRUE(outcome == "won" || outcome == "lost") << outcome;
        EXPECT_EQ(report["laps"], report["lapsToDrive"]);
        EXPECT_GE(report["place"].get<int>(), 1);
        EXPECT_LE(report["place"].get<int>(), 4);
        EXPECT_EQ(report["racers"], 4);
        if (outcome == "won") {
            EXPECT_EQ(report["coinsAfter"].get<int>(), 500 + report["reward"].get<int>());
        }
        EXPECT_GT(report["raceTime"].get<float>(), 25.0f) << "a lap takes longer than the finish's arming delay";
    }
}

TEST_F(WholeRaceTest, EveryTrackIsLongEnoughAndComplete) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    auto* tracks = engine->findComponent<TrackManager>(true);
    ASSERT_NE(tracks, nullptr);
    float fastest = 0;
    for (const char* group : {"vehicles/Bike6", "vehicles/SuperBike3", "vehicles/SuperQuad3"}) {
        std::string error;
        auto doc = engine->content().templateJson(group, error);
        ASSERT_TRUE(doc) << error;
        for (const auto& c : (*doc)["components"])
            if (c["type"] == "VehicleUpgradeTables")
                fastest = std::max(fastest, c["forwardSpeedLimit"].back().template get<float>());
    }
    ASSERT_GT(fastest, 100);
    for (int t = 0; t < 5; ++t) {
        SceneObject* root = tracks->trackRoot(t);
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        auto* builder = root->getComponent<TrackBuilder>();
        ASSERT_TRUE(builder && builder->built()) << "track " << t;
        EXPECT_GT(builder->centreLine().length() / (fastest / 3.6f), 25.0f) << "track " << t << " at full speed";
        SceneObject* waypoints = tracks->waypointContainer(t);
        ASSERT_GE(waypoints->childCount(), 8u);
        for (size_t k = 0; k < waypoints->childCount(); ++k) EXPECT_TRUE(waypoints->child(k).compareTag("checkpoints"));
        EXPECT_GE(tracks->spawnPointObject(t)->childCount(), 4u);
        EXPECT_TRUE(tracks->finishPoint(t)->compareTag("Untagged"));
        EXPECT_TRUE(builder->roadObject()->compareTag("Street"));
        EXPECT_FALSE(builder->roadMesh()->uvs.empty());
        EXPECT_EQ(builder->roadMesh()->uvs.size(), builder->roadMesh()->positions.size());
        root->setActive(false);
    }
}

}  // namespace
}  // namespace ks::test
