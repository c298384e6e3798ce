#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/foundation/settings_keys.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/detect_player_kick.h"
#include "game/race/combat/kick_state.h"
#include "game/race/combat/opponent_kick_rules.h"
#include "game/race/combat/player_kick_manager.h"
#include "game/race/players_spawn_manager.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

// The racing scene as it ships, a motorcycle race past GO; opponents are put beside the player
// by hand, and the side zones on the player's motorcycle see them as they would in the race.
class KickCombatTest : public RacingSceneFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openReleasedRace(vehicle_kind::Bike, 1)); }
    KickState& kicks() { return engine->service<KickState>(); }
    SceneObject& player() { return *PlayersSpawnManager::instance->player; }
    SceneObject& opponent(size_t k) { return PlayersSpawnManager::instance->opponents->child(k); }
    BikeAnimation& rider(size_t k) { return *opponent(k).getComponent<BikeAnimation>(); }
    // Puts opponent k `sideways` metres to the player's right (negative: left), level with it,
    // and lets the physics see it there.
    void putBeside(size_t k, float sideways) {
        const Transform& frame = player().transform();
        opponent(k).transform().setPositionAndRotation(frame.transformPoint(Vec3(sideways, 0.2f, 0)), frame.rotation());
        stepFrames(2);
    }
    void putAway(size_t k) {
        const Transform& frame = player().transform();
        opponent(k).transform().setPositionAndRotation(frame.transformPoint(Vec3(0, 0.2f, 60)), frame.rotation());
        stepFrames(2);
    }
    // A kick to the side, and the time for its swing to land.
    void kick(bool right) {
        PlayerKickManager& manager = *PlayerKickManager::instance;
        right ? manager.KickRight() : manager.KickLeft();
        stepSeconds(manager.kickLength + 0.05);
    }
};

TEST_F(KickCombatTest, AKickReachesTheOpponentInThatZoneOnlyWhileItIsThere) {
    struct Case {
        bool right;
        bool leavesFirst;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.right ? "right" : "left") + (c.leavesFirst ? ", gone again" : ", still there"));
        ASSERT_NO_FATAL_FAILURE(openReleasedRace(vehicle_kind::Bike, 1));
        putBeside(0, c.right ? 1.9f : -1.9f);
        ASSERT_EQ((c.right ? kicks().enemyBikeRight : kicks().enemyBikeLeft).get(), &opponent(0));
        EXPECT_EQ(kicks().isRightSide, c.right);
        if (c.leavesFirst) {
            putAway(0);
            EXPECT_FALSE(c.right ? kicks().isInRightZone : kicks().isInLeftZone);
            EXPECT_FALSE(c.right ? kicks().enemyBikeRight : kicks().enemyBikeLeft) << "the zone forgot who left";
        }
        const int fallsBefore = rider(0).falls;
        kick(c.right);
        EXPECT_EQ(rider(0).falls - fallsBefore, c.leavesFirst ? 0 : 1);
        EXPECT_EQ(kicks().knockOffs, c.leavesFirst ? 0 : 1);
        // The slot was used up: a second kick at once knocks nobody off again.
        kick(c.right);
        EXPECT_EQ(rider(0).falls - fallsBefore, c.leavesFirst ? 0 : 1);
        EXPECT_EQ(kicks().kicks, 2);
    }
}

TEST_F(KickCombatTest, TheButtonKicksTowardTheLastOpponentToComeAlongside) {
    putBeside(0, -1.9f);
    putBeside(1, 1.9f);
    PlayerKickManager::instance->OnClickKickPlayer();
    stepSeconds(0.7);
    EXPECT_TRUE(rider(1).isDown()) << "the right one, who came last";
    EXPECT_FALSE(rider(0).isDown());
}

TEST_F(KickCombatTest, AKickWithNobodyBesidePlaysButKnocksNobodyOff) {
    kick(false);
    kick(true);
    EXPECT_EQ(kicks().kicks, 2);
    EXPECT_EQ(kicks().knockOffs, 0);
    for (size_t k = 0; k < 3; ++k) EXPECT_FALSE(rider(k).isDown()) << k;
}

TEST_F(KickCombatTest, ASceneThatStartsAgainForgetsEveryoneTheLastOneStored) {
    putBeside(0, -1.9f);
    putBeside(1, 1.9f);
    PlayerKickManager::instance->KickLeft();
    ASSERT_TRUE(kicks().isInLeftZone && kicks().isInRightZone && kicks().enemyBikeRight);
    // The same engine loads the race again, as RETRY does.
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepFrames(1);
    EXPECT_FALSE(kicks().isInLeftZone);
    EXPECT_FALSE(kicks().isInRightZone);
    EXPECT_FALSE(kicks().isRightSide);
    EXPECT_FALSE(kicks().enemyBikeLeft);
    EXPECT_FALSE(kicks().enemyBikeRight);
    EXPECT_EQ(kicks().kicks, 0);
    EXPECT_EQ(kicks().knockOffs, 0);
}

TEST_F(KickCombatTest, AnOpponentsKickKnocksThePlayerOffAndThePlayerIsPutBack) {
    DetectPlayerKick& leg = *opponent(0).getComponent<DetectPlayerKick>();
    leg.rules.minimumSpeed = 0;  // the player stands where the test put it
    putBeside(0, -1.5f);         // the player rides on the opponent's right
    leg.KickPlayer(true);
    stepSeconds(leg.rules.hitMoment + 0.1);
    BikeAnimation& mine = *player().getComponent<BikeAnimation>();
    EXPECT_TRUE(mine.isDown());
    EXPECT_EQ(kicks().playerKnockedOff, 1);
    stepSeconds(mine.putBackDelay + 0.5);
    EXPECT_FALSE(mine.isDown()) << "put back as after any fall";
    // A kick aimed at the side the player is not on misses.
    putBeside(0, -1.5f);
    leg.KickPlayer(false);
    stepSeconds(leg.rules.hitMoment + 0.1);
    EXPECT_FALSE(mine.isDown());
}

TEST(OpponentKickRulesTest, ALegReachesBesideTheSeatAndRestsBetweenKicks) {
    const OpponentKickRules rules;
    struct Reach {
        Vec3 offset;
        int side;
    };
    for (const Reach r : {Reach{{1.5f, 0, 0}, 1}, Reach{{-1.5f, 0, 0.5f}, -1}, Reach{{0.3f, 0, 0}, 0},
                          Reach{{3.5f, 0, 0}, 0}, Reach{{1.5f, 0, 4}, 0}, Reach{{-1.5f, 0, -4}, 0},
                          Reach{{1.5f, 3, 0}, 0}})
        EXPECT_EQ(rules.reachSide(r.offset), r.side) << r.offset.x << ", " << r.offset.y << ", " << r.offset.z;
    struct Rest {
        double now, own, any;
        bool rested;
    };
    for (const Rest r : {Rest{100, -1e9, -1e9, true}, Rest{100, 90, -1e9, false}, Rest{100, 80, 80, true},
                         Rest{100, 50, 95, false}})
        EXPECT_EQ(rules.rested(r.now, r.own, r.any), r.rested) << r.now << " " << r.own << " " << r.any;
}

// Which races offer the kick buttons: the motorcycle races of the classic career past its first level.
class KickButtonTest : public RacingSceneFixture {};

TEST_F(KickButtonTest, TheKickShowsOnlyWhereItDoesSomething) {
    struct Case {
        const char* kind;
        int level;
        int super, multiplayer;
        bool shown;
    };
    for (const Case c : {Case{vehicle_kind::Bike, 1, 0, 0, true}, Case{vehicle_kind::Bike, 0, 0, 0, false},
                         Case{vehicle_kind::Atv, 1, 0, 0, false}, Case{vehicle_kind::Bike, 1, 1, 0, false},
                         Case{vehicle_kind::Bike, 1, 0, 1, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(c.level) + " super " + std::to_string(c.super) +
                     " one opponent " + std::to_string(c.multiplayer));
        recreate(testConfig());
        store().setString(keys::vehicleSelection, c.kind);
        store().setInt(keys::SelectedLevel, c.level);
        store().setInt(keys::TutorialDone, 1);
        store().setInt(keys::SuperMode, c.super);
        store().setInt(keys::MultiplayerMode, c.multiplayer);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepSeconds(1.5);
        EXPECT_EQ(object("Gameplay/ObjectReferences/Canvas/KickBtn").activeSelf(), c.shown);
    }
}

}  // namespace
}  // namespace ks::test
