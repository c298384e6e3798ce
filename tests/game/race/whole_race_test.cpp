#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/content.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/race_hud.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_state.h"
#include "game/race/trigger_detector.h"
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
            // The track is switched off for the celebration; the winner stays where it stopped.
            const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
            ASSERT_TRUE(spawn && spawn->player);
            EXPECT_GT(spawn->player->transform().position().y, -20.0f) << "track " << track << ": the winner fell";
        }
        EXPECT_GT(report["raceTime"].get<float>(), 25.0f) << "a lap takes longer than the finish's arming delay";
        // The result panel shows the race's own time, not the clock that ran on through the celebration.
        const int whole = static_cast<int>(report["raceTime"].get<float>());
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d:%02d", whole / 60, whole % 60);
        const UIManager* ui = raceHudReferences(*engine);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(hudText((outcome == "won" ? ui->complete_level_text : ui->fail_level_text).get()), expected)
            << "track " << track;
    }
}

// The super quad bike on track 3 spins off the road in the scramble at the start, before the
// first checkpoint, and stops in the ditch below the embankment; put back on that checkpoint it
// races to a result instead of standing there until the run ends.
TEST_F(WholeRaceTest, TheAutopilotThrownOffBeforeTheFirstCheckpointRacesOn) {
    for (uint64_t seed : {1u, 7u}) {
        EngineConfig config = testConfig();
        config.seed = seed;
        recreate(config);
        store().setInt(keys::SuperMode, 1);
        const nlohmann::json report = race(3, vehicle_kind::Atv);
        ASSERT_TRUE(report.contains("outcome")) << "seed " << seed << ": " << report.dump();
        EXPECT_EQ(report["track"], 3);
        EXPECT_EQ(report["laps"], report["lapsToDrive"]) << "seed " << seed;
    }
}

TEST_F(WholeRaceTest, EveryOpponentRidesEveryLapOnEveryTrack) {
    // The player is taken off the track, so the race never ends and every opponent rides all
    // three laps of levels 15..19 (tracks 0..4).
    for (const char* kind : {vehicle_kind::Bike, vehicle_kind::Atv}) {
        for (int track = 0; track < 5; ++track) {
            recreate(testConfig());
            store().setString(keys::vehicleSelection, kind);
            store().setInt(keys::SelectedLevel, 15 + track);
            ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
            stepFrames(1);
            PlayersSpawnManager* setup = PlayersSpawnManager::instance.get();
            ASSERT_TRUE(setup && setup->player && setup->opponents);
            setup->player->setActive(false);
            std::vector<TriggerDetector*> rivals;
            for (size_t k = 0; k < setup->opponents->childCount(); ++k)
                rivals.push_back(setup->opponents->child(k).getComponent<TriggerDetector>());
            ASSERT_EQ(rivals.size(), 3u);
            const auto allHome = [&] {
                return std::all_of(rivals.begin(), rivals.end(), [](TriggerDetector* r) { return r->retired(); });
            };
            // The slowest quad-bike opponents (40 km/h) take about a quarter of an hour for three laps
            // of the longest circuit.
            for (int second = 0; second < 1200 && !allHome(); ++second) stepSeconds(1);
            for (size_t k = 0; k < rivals.size(); ++k) {
                const std::string who = std::string(kind) + " race on track " + std::to_string(track) + ", opponent " +
                                        std::to_string(k);
                EXPECT_EQ(rivals[k]->lap, 3) << who;
                EXPECT_LE(rivals[k]->getComponent<OpponentController>()->resets, 2) << who;
            }
            EXPECT_EQ(engine->service<RaceState>().lap_counter_check, 3);
        }
    }
}

TEST_F(WholeRaceTest, ARunEndingMidRaceReportsHowFarThePlayerGot) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    store().setInt(keys::SelectedLevel, 15);
    auto& context = engine->service<RunnerContext>();
    context.autopilot = true;
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepSeconds(90);
    ASSERT_FALSE(context.reportEntries().contains("outcome"));
    context.runEndCallbacks();
    const nlohmann::json& report = context.reportEntries();
    EXPECT_EQ(report.value("outcome", ""), "unfinished") << report.dump();
    EXPECT_EQ(report.value("lapsToDrive", 0), 3);
    EXPECT_GE(report.value("laps", -1), 0);
    EXPECT_LT(report.value("laps", 3), 3);
    EXPECT_GE(report.value("place", 0), 1);
    EXPECT_LE(report.value("place", 9), 4);
    EXPECT_NE(report.value("raceClock", "00:00"), "00:00") << "the clock runs once the countdown is over";
}

TEST_F(WholeRaceTest, SeededAutopilotRacesDoNotAllEndInTheSamePlace) {
    std::set<int> places;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        EngineConfig config = testConfig();
        config.seed = seed;
        recreate(config);
        const nlohmann::json report = race(5, vehicle_kind::Bike);
        ASSERT_TRUE(report.contains("place")) << "seed " << seed << ": " << report.dump();
        places.insert(report["place"].get<int>());
    }
    EXPECT_GT(places.size(), 1u) << "every race ended in place " << *places.begin();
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

TEST_F(WholeRaceTest, TheGroundBesideEveryRoadStaysUnderIt) {
    // Looking straight down at the road anywhere across its width, the road is what is seen:
    // the ground follows the road's height beside it and must never cover its edges.
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    auto* tracks = engine->findComponent<TrackManager>(true);
    ASSERT_NE(tracks, nullptr);
    auto& world = engine->service<PhysicsWorld>();
    for (int t = 0; t < 5; ++t) {
        SceneObject* root = tracks->trackRoot(t);
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        stepFrames(1);
        const TrackBuilder* builder = root->getComponent<TrackBuilder>();
        const float half = builder->trackDescription().width * 0.5f;
        int covered = 0;
        for (const CentreLineSample& s : builder->centreLine().samples())
            for (const float across : {-0.97f, -0.5f, 0.0f, 0.5f, 0.97f}) {
                const Vec3 p = s.position + s.right * (across * half);
                const auto hit = world.raycast(p + Vec3(0, 5, 0), Vec3(0, -1, 0), 20);
                // A few centimetres of grass over the road are neither seen nor felt.
                const bool road = hit && hit->collider && &hit->collider->object() == builder->roadObject();
                if (!hit || (!road && hit->point.y > p.y + 0.05f)) ++covered;
            }
        EXPECT_EQ(covered, 0) << "track " << t;
        root->setActive(false);
        stepFrames(1);
    }
}

}  // namespace
}  // namespace ks::test
