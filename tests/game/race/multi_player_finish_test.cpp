/*
 * Plays the one-opponent race on a small scene written as JSON and checks who wins, which panels
 * open and what is paid. SetUp stores the mode and a purse of 1000 coins, loads the scene and
 * picks up the spawn manager and the finish line. Tests then put the player on the line with a
 * chosen checkpoint count, or let the opponent drive there, and step time through the timed result
 * sequence. RaceManager is disabled in the scene, so the results come without it.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/race/direction_controller.h"
#include "game/race/multi_player_finish.h"
#include "game/race/players_spawn_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// The race against one opponent on a five-checkpoint course, its line at the origin (the
// opponent's destination, 50 m ahead of it on a baked road), and the result panels it opens.
const char* kScene = R"({"objects": [
  {"name": "Gameplay", "components": [
     {"type": "PlayersSpawnManager", "player_templates": ["vehicles/Bike0"], "AI_Multiplayer": ["opponents/MpBike0"],
      "Player_MultiPLayer_POS": "Gameplay/PlayerStart", "AI_MultiPlayer_POS": "Gameplay/OpponentStart",
      "MultiPlayer_Destination": "Gameplay/Line"},
     {"type": "TrackManager", "waypoints": ["Gameplay/Course", "Gameplay/Course", "Gameplay/Course",
                                            "Gameplay/Course", "Gameplay/Course"]},
     {"type": "RaceManager", "enabled": false}],
   "children": [
     {"name": "Course", "children": [
        {"name": "C0", "tag": "checkpoints", "position": [0, 0, 100]}, {"name": "C1", "tag": "checkpoints", "position": [0, 0, 200]},
        {"name": "C2", "tag": "checkpoints", "position": [0, 0, 300]}, {"name": "C3", "tag": "checkpoints", "position": [0, 0, 400]},
        {"name": "C4", "tag": "checkpoints", "position": [0, 0, 500]}]},
     {"name": "PlayerStart", "position": [0, 0, -50]}, {"name": "OpponentStart", "position": [5, 0, -50]},
     {"name": "Road", "components": [
        {"type": "NavMeshSource", "shape": "Box", "size": [30, 1, 140], "center": [0, -0.5, 0]},
        {"type": "NavMeshSurface", "childrenOnly": true, "cellSize": 0.5}]},
     {"name": "Line", "components": [{"type": "RaceVolume", "shape": "Cylinder", "radius": 8, "height": 10},
                                     {"type": "MultiPlayer_finish"}]},
     {"name": "LapManager", "components": [{"type": "LapManager"}]},
     {"name": "ObjectReferences", "components": [{"type": "UIManager",
        "MultiPlayer_Win_loose": "Gameplay/ObjectReferences/WinLose", "LevelComplete_MultiPlayer": "Gameplay/ObjectReferences/Complete",
        "LevelFail_MultiPlayer": "Gameplay/ObjectReferences/Fail", "Coin_WinLose_Panel": "Gameplay/ObjectReferences/Coins",
        "MultiPlayer_cash_text": "Gameplay/ObjectReferences/Cash"}],
      "children": [
        {"name": "WinLose", "active": false, "children": [{"name": "Frame"}, {"name": "Won", "active": false}, {"name": "Lost", "active": false}]},
        {"name": "Complete", "active": false}, {"name": "Fail", "active": false},
        {"name": "Coins", "components": [{"type": "Text", "text": "5"}]},
        {"name": "Cash", "components": [{"type": "Text", "text": ""}]}]}]}
]})";

// Both pointers are taken anew for each test, and SetUp asserts them along with the player and the
// opponent, so the tests use them unchecked.
class MultiPlayerFinishTest : public EngineFixture {
protected:
    // The keys go in before the scene loads, and the half second after it gives the player and
    // opponent time to be spawned.
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::MultiplayerMode, 1);
        store().setInt(keys::GameRewardS, 1000);
        loadScene(kScene);
        stepSeconds(0.5);
        spawn = PlayersSpawnManager::instance.get();
        line = MultiPlayer_finish::Instance.get();
        ASSERT_TRUE(spawn && spawn->player && spawn->MultiPlayer_Opponent && line);
    }
    // Puts the player at the line having passed `passed` of the five checkpoints.
    void ridePlayerToTheLine(int passed) {
        // Set by hand because the checkpoints lie at z 100 to 500, far from the line. It must come
        // before the move, as the line looks at the count when the player arrives in the following
        // frames.
        spawn->player->getComponent<DirectionController>()->checkPointCounter = passed;
        spawn->player->transform().setPosition(Vec3(0, 0, 0));
        stepFrames(2);
    }
    bool shown(const char* path) { return object(std::string("Gameplay/ObjectReferences/") + path).activeSelf(); }
    PlayersSpawnManager* spawn = nullptr;
    MultiPlayer_finish* line = nullptr;
};

// Follows the win in two steps of 7.1 s. After the first the coins are paid and the win panel has
// closed, but the complete panel is not open yet; after the second it is.
TEST_F(MultiPlayerFinishTest, ThePlayerFirstWinsFourHundredAndTheCompletePanel) {
    ridePlayerToTheLine(4);
    ASSERT_TRUE(line->decided());
    EXPECT_TRUE(shown("WinLose"));
    EXPECT_TRUE(shown("WinLose/Won"));
    EXPECT_FALSE(shown("WinLose/Lost"));
    stepSeconds(7.1);
    // The 1000 coins from SetUp plus the prize of 400.
    EXPECT_EQ(store().getInt(keys::GameRewardS), 1400);
    EXPECT_EQ(hudText(&object("Gameplay/ObjectReferences/Cash")), "400");
    EXPECT_FALSE(shown("WinLose"));
    EXPECT_FALSE(shown("Complete"));
    stepSeconds(7.1);
    EXPECT_TRUE(shown("Complete"));
    EXPECT_FALSE(shown("Fail"));
}

TEST_F(MultiPlayerFinishTest, TheOpponentFirstLeavesTheRaceRunningUntilThePlayerLoses) {
    NavMeshAgent* agent = spawn->MultiPlayer_Opponent->getComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // The start signal releases it; its agent then drives it to the line by itself.
    for (int second = 0; second < 30 && !line->isFirst; ++second) stepSeconds(1);
    ASSERT_TRUE(line->isFirst) << "the opponent never reached the line";
    EXPECT_FALSE(line->decided()) << "the player still has to reach the line";
    const Vec3 arrived = spawn->MultiPlayer_Opponent->transform().position();
    // Measured on the ground plane without height; 8 m is the radius of the line's volume.
    EXPECT_LT(glm::length(Vec2(arrived.x, arrived.z)), 8) << "it stops on the line";
    EXPECT_EQ(agent->speed, 0) << "the opponent stops";
    // Only the player's own arrival decides the race. All five checkpoints are passed, so the loss
    // comes from being second and not from a short course.
    ridePlayerToTheLine(5);
    EXPECT_TRUE(shown("WinLose/Lost"));
    stepSeconds(7.1);
    EXPECT_TRUE(shown("Fail"));
    EXPECT_FALSE(shown("WinLose"));
    // Now about 15 s after the finish, later than a win would have paid and opened its panel, so
    // unchanged coins and a closed complete panel do mean a loss.
    stepSeconds(8);
    EXPECT_EQ(store().getInt(keys::GameRewardS), 1000) << "a loss changes no coins";
    EXPECT_FALSE(shown("Complete"));
}

TEST_F(MultiPlayerFinishTest, ALineReachedBeforeRidingTheCourseCountsNothing) {
    // Four of five checkpoints (80 %) is the least that counts.
    ridePlayerToTheLine(3);
    // Three of five is 60 %, below the limit, so the arrival is ignored and the race stays open.
    EXPECT_FALSE(line->decided());
    EXPECT_FALSE(shown("WinLose"));
    // Takes the player 60 m away, well out of the 8 m volume, for two frames, so that the second
    // ride enters the line afresh.
    spawn->player->transform().setPosition(Vec3(0, 0, 60));
    stepFrames(2);
    ridePlayerToTheLine(4);
    EXPECT_TRUE(line->decided());
}

TEST_F(MultiPlayerFinishTest, TheCoinTextCountsDownToZeroAfterThePanelOpens) {
    ridePlayerToTheLine(4);
    // The text still reads 5 just under two seconds after the finish and 0 by about 2.2 s, so the
    // whole count runs within that short gap.
    stepSeconds(1.9);
    EXPECT_EQ(hudText(&object("Gameplay/ObjectReferences/Coins")), "5");
    stepSeconds(0.3);
    EXPECT_EQ(hudText(&object("Gameplay/ObjectReferences/Coins")), "0");
}

}  // namespace
}  // namespace ks::test
