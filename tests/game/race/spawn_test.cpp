/*
 * Checks how the spawn manager builds a circuit race: which vehicle and opponent group are chosen,
 * which slots they stand on, and what is set later on a timer. The settings store is the input, so
 * tests fill it before start() loads the small scene and steps one frame, then read the result
 * from the manager, the scene and the log. The last tests need no scene: one checks a per-track
 * heading and one applies upgrade tables to a bare vehicle.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/foundation/settings_keys.h"
#include "game/race/direction_controller.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "game/race/trigger_detector.h"
#include "game/race/vehicle_upgrade_tables.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A gameplay root with a two-level table, one hand-placed track (slots along +X every 10 m) and
// the repository's vehicle and opponent templates.
const char* kScene = R"({"objects": [
  {"name": "Gameplay", "components": [
     {"type": "PlayersSpawnManager",
      "player_templates": ["vehicles/Bike0", "vehicles/Bike1"], "player_AtvQuad": ["vehicles/Quad0"],
      "Super_player_templates": ["vehicles/SuperBike0"], "super_PlayerAtvQuad": ["vehicles/SuperQuad0"],
      "opponent_templates": ["opponents/BikeGroup0", "opponents/BikeGroup1", "opponents/BikeGroup2"],
      "opponent_templates_ATV": ["opponents/AtvGroup0", "opponents/AtvGroup1", "opponents/AtvGroup2"],
      "SuperMode_OpponentTemplates": ["opponents/SuperBikeGroup0", "opponents/SuperBikeGroup1"],
      "superMode_OpponentTemplatesATV": ["opponents/SuperAtvGroup0"],
      "obstacles": ["Gameplay/Track0/Obstacles"]},
     {"type": "LevelManager", "levels": [{"opponent": 1, "laps": 2, "trackNumber": 0}, {"opponent": 0, "laps": 3, "trackNumber": 0}]},
     {"type": "TrackManager", "waypoints": ["Gameplay/Track0/Waypoints"], "spawnpoints": ["Gameplay/Track0/SpawnPoints"],
      "tracks": ["Gameplay/Track0"], "finish_points": ["Gameplay/Track0/Finish"]},
     {"type": "RaceManager", "enabled": false}],
   "children": [
     {"name": "Track0", "active": false, "children": [
        {"name": "Waypoints", "children": [{"name": "Checkpoint 0", "tag": "checkpoints"}, {"name": "Checkpoint 1", "tag": "checkpoints"}]},
        {"name": "SpawnPoints", "children": [
           {"name": "Slot 0", "position": [0, 0, 0]}, {"name": "Slot 1", "position": [10, 0, 0]},
           {"name": "Slot 2", "position": [20, 0, 0]}, {"name": "Slot 3", "position": [30, 0, 0], "rotation": [0, 90, 0]},
           {"name": "Slot 4", "position": [40, 0, 0]}]},
        {"name": "Finish"},
        {"name": "Obstacles", "active": false}]}]}
]})";

// Slots lie 10 units apart along x, so an x position divided by 10 is the slot number, and most
// placement checks need only that.
class SpawnTest : public EngineFixture {
protected:
    // A null kind leaves the vehicle selection unset, which one test uses on purpose.
    void start(const char* kind = vehicle_kind::Bike) {
        if (kind) store().setString(keys::vehicleSelection, kind);
        loadScene(kScene);
        stepFrames(1);
        spawn = PlayersSpawnManager::instance.get();
        ASSERT_NE(spawn, nullptr);
    }
    float x(const Ref<SceneObject>& o) { return o->transform().position().x; }
    // Opponents are the children of one group object, so this needs an existing group and k below
    // its child count.
    SceneObject* opponent(size_t k) { return &spawn->opponents->child(k); }
    PlayersSpawnManager* spawn = nullptr;
};

// Only the classic and super careers race the circuit. The scene has no start points for the other
// modes, so they must leave the player and opponents empty and the track hidden.
TEST_F(SpawnTest, TheModeFlagsChooseTheSetUp) {
    struct Case {
        int stunt, free, super, multiplayer;
        GameMode mode;
        bool race;
    };
    // The last row sets two flags at once, stunt and multiplayer, which selects neither of them
    // but free ride.
    const Case cases[] = {
        {0, 0, 0, 0, GameMode::Classic, true},   {0, 0, 1, 0, GameMode::Super, true},
        {1, 0, 0, 0, GameMode::Stunt, false},    {0, 1, 0, 0, GameMode::FreeRide, false},
        {0, 0, 0, 1, GameMode::Multiplayer, false}, {1, 0, 0, 1, GameMode::FreeRide, false},
    };
    for (const auto& c : cases) {
        recreate(testConfig());
        store().setInt(keys::StuntMode, c.stunt);
        store().setInt(keys::FreeMode, c.free);
        store().setInt(keys::SuperMode, c.super);
        store().setInt(keys::MultiplayerMode, c.multiplayer);
        start();
        EXPECT_EQ(spawn->mode(), c.mode);
        EXPECT_EQ(static_cast<bool>(spawn->player), c.race) << gameModeName(c.mode);
        EXPECT_EQ(static_cast<bool>(spawn->opponents), c.race) << gameModeName(c.mode);
        EXPECT_EQ(object("Gameplay/Track0").activeSelf(), c.race);
    }
}

// Level 0 names opponent group 1, two laps and track 0. The player takes slot 0, so opponent k
// stands on slot k + 1: the third one is at x 30.
TEST_F(SpawnTest, ClassicPutsThePlayerOnSlotZeroAndOpponentsFromSlotOne) {
    start();
    ASSERT_TRUE(spawn->player);
    ASSERT_EQ(spawn->opponents->childCount(), 3u);
    EXPECT_EQ(spawn->opponents->name(), "BikeGroup1") << "the level record's opponent group";
    EXPECT_EQ(x(spawn->player), 0);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(opponent(k)->transform().position().x, 10.0f * (k + 1));
    // Slot 3 is the only one with a rotation, and the third opponent is the one that stands on it.
    EXPECT_NEAR(opponent(2)->transform().eulerAngles().y, 90, 0.01) << "an opponent takes its slot's orientation";
    EXPECT_EQ(opponent(0)->getComponent<TriggerDetector>()->total_laps, 2);
    EXPECT_EQ(spawn->player->getComponent<DirectionController>()->waypoints.size(), 2u);
    EXPECT_TRUE(object("Gameplay").getComponent<RaceManager>()->enabled());
    EXPECT_EQ(store().getInt(keys::selectedTrack), 0);
}

// The order is the reverse of the classic one: three opponents fill slots 0 to 2, at x 0, 10 and
// 20, and the player gets slot 3 at x 30.
TEST_F(SpawnTest, SuperPutsOpponentsFromSlotZeroAndThePlayerBehindThem) {
    store().setInt(keys::SuperMode, 1);
    start();
    ASSERT_TRUE(spawn->player);
    EXPECT_EQ(spawn->player->name(), "SuperBike0");
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(opponent(k)->transform().position().x, 10.0f * k);
    EXPECT_EQ(x(spawn->player), 30.0f) << "slot n for n opponents";
}

// The level record asks for group 1, so finding group 2 shows that knockout overrides the record.
TEST_F(SpawnTest, KnockoutTakesGroupTwoAndShowsTheObstacles) {
    store().setInt(keys::currentMode, 2);
    start();
    EXPECT_EQ(spawn->opponents->name(), "BikeGroup2");
    EXPECT_TRUE(object("Gameplay/Track0/Obstacles").activeSelf());
}

// A bad index must skip only the step that needs it and leave a warning. The three parts cover the
// vehicle index and the level index in both careers.
TEST_F(SpawnTest, OutOfRangeStoredIndicesSkipTheStepWithAWarning) {
    store().setInt(keys::currentPlayer, 7);
    start();
    EXPECT_FALSE(spawn->player);
    EXPECT_TRUE(log->contains("\"currentPlayer\" 7 is out of range"));

    recreate(testConfig());
    store().setInt(keys::SuperMode, 1);
    store().setInt(keys::SelectedLevel, 30);
    start();
    EXPECT_FALSE(spawn->player) << "the super career uses 30 unchanged, and there is no record 30";
    EXPECT_TRUE(log->contains("no level record for \"SelectedLevel\" = 30"));

    // Starts again from empty settings: a leftover currentPlayer of 7 would leave this run without
    // a player, and a leftover SuperMode would prevent the wrap.
    recreate(testConfig());
    store().setInt(keys::SelectedLevel, 30);
    start();
    EXPECT_EQ(store().getInt(keys::SelectedLevel), 0) << "the classic career wraps 30 to 0";
    EXPECT_TRUE(spawn->player);
}

// No kind is stored, so neither the motorcycle nor the quad bike lists apply and both riders stay
// empty.
TEST_F(SpawnTest, WithoutAVehicleKindNothingKindSpecificRuns) {
    start(nullptr);
    EXPECT_FALSE(spawn->player);
    EXPECT_FALSE(spawn->opponents);
}

TEST_F(SpawnTest, OpponentStrengthIsDrawnHalfASecondAfterTheStart) {
    start();
    ASSERT_TRUE(spawn->player);
    // The player's own values are the basis of the draw, so they are read first. With a power of
    // 270, for example, opponents would get between 190 and 260.
    const float p = findRaceVehicle(*spawn->player)->enginePower();
    const float speed = findRaceVehicle(*spawn->player)->forwardSpeedLimit();
    // Just past the half second at which the draw happens; before that the opponents still have
    // their template values.
    stepSeconds(0.6);
    for (size_t k = 0; k < 3; ++k) {
        const RaceVehicle* v = findRaceVehicle(*opponent(k));
        EXPECT_GE(v->enginePower(), p - 80);
        EXPECT_LE(v->enginePower(), p - 10);
        EXPECT_GE(v->forwardSpeedLimit(), speed - 50);
        EXPECT_LE(v->forwardSpeedLimit(), speed - 5);
    }
}

// Here the range is fixed at 50 to 59 and does not depend on the player. The cast drops any
// fraction, so equality holds only for whole numbers.
TEST_F(SpawnTest, QuadBikeRaceOpponentsGetWholeNumberMotorcycleSettings) {
    start(vehicle_kind::Atv);
    stepSeconds(0.6);
    for (size_t k = 0; k < 3; ++k) {
        const RaceVehicle* v = findRaceVehicle(*opponent(k));
        EXPECT_GE(v->enginePower(), 50);
        EXPECT_LE(v->enginePower(), 59);
        EXPECT_EQ(v->enginePower(), static_cast<int>(v->enginePower()));
    }
}

// Armed means that the finish carries the "Finish" tag. It is still missing at 24.8 s and present
// at 25.1 s, which brackets the delay.
TEST_F(SpawnTest, TheFinishIsArmed25SecondsAfterThePlayerIsCreated) {
    start();
    stepSeconds(24.8);
    EXPECT_FALSE(object("Gameplay/Track0/Finish").compareTag("Finish"));
    stepSeconds(0.3);
    EXPECT_TRUE(object("Gameplay/Track0/Finish").compareTag("Finish"));
    EXPECT_EQ(spawn->spawnedOpponentCount, 3);
}

// The stored value works the other way round from its name: 1 mutes and 0 unmutes.
TEST_F(SpawnTest, TheSoundSettingMutesOrUnmutesEveryRacer) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}};  // "sound", muted
    for (const auto& [sound, muted] : cases) {
        recreate(testConfig());
        store().setInt(keys::sound, sound);
        start();
        ASSERT_TRUE(spawn->player);
        // The first and last opponents stand for the group, so a loop that missed either end would
        // show.
        for (SceneObject* racer : {spawn->player.get(), opponent(0), opponent(2)}) {
            const auto sources = racer->getComponentsInChildren<AudioSource>(true);
            // Without this check a racer with no audio sources would pass, as the loop below would
            // have nothing to test.
            ASSERT_FALSE(sources.empty()) << racer->name();
            for (const AudioSource* source : sources) EXPECT_EQ(source->mute, muted) << racer->name();
        }
    }
    // Three opponents have indices 0 to 2, so 3 is the first invalid one and must be logged rather
    // than used.
    spawn->musicSetting(3);
    EXPECT_TRUE(log->contains("opponent 3 is out of range"));
}

TEST(FinishHeading, PerTrack) {
    const std::pair<int, float> cases[] = {{0, 0}, {1, 180}, {2, 180}, {3, -225}, {4, -225}};
    for (const auto& [track, heading] : cases) EXPECT_EQ(PlayersSpawnManager::finishHeading(track), heading);
}

class UpgradeTest : public EngineFixture {};

// Levels 0 to 3 index the four table entries directly, so level 2 gives an engine power of 120.
// Levels 4, 5 and -1 lie outside the table and leave the vehicle's values untouched.
TEST_F(UpgradeTest, LevelsZeroToThreePickTheTableEntryAndOthersKeepTheTemplate) {
    SceneObject& bike = engine->createObject("Bike");
    auto* vehicle = bike.addComponent<KinematicVehicle>();
    auto* tables = bike.addComponent<VehicleUpgradeTables>();
    tables->enginePower = {100, 110, 120, 130};
    tables->forwardSpeedLimit = {150, 156, 162, 168};
    tables->brakePower = {200, 225, 250, 275};
    for (int level = 0; level <= 5; ++level) {
        // Reset on every pass; otherwise level 4 would still show the values that level 3 applied.
        // The three numbers appear in no table, so they are easy to tell from an upgrade.
        vehicle->enginePowerValue = 90;
        vehicle->forwardSpeedLimitValue = 140;
        vehicle->brakePowerValue = 190;
        store().setInt(keys::Engine(2), level);
        store().setInt(keys::Tyre(2), level);
        store().setInt(keys::Brake(2), level);
        applyMotorcycleUpgrades(*vehicle, *tables, store(), 2);
        const bool inTable = level <= 3;
        // The condition is tested before the table is indexed, so levels 4 and 5 never read past
        // its end.
        EXPECT_EQ(vehicle->enginePower(), inTable ? tables->enginePower[level] : 90) << level;
        EXPECT_EQ(vehicle->forwardSpeedLimit(), inTable ? tables->forwardSpeedLimit[level] : 140) << level;
        EXPECT_EQ(vehicle->brakePower(), inTable ? tables->brakePower[level] : 190) << level;
    }
    store().setInt(keys::Engine(2), -1);
    vehicle->enginePowerValue = 90;
    applyMotorcycleUpgrades(*vehicle, *tables, store(), 2);
    EXPECT_EQ(vehicle->enginePower(), 90);
}

}  // namespace
}  // namespace ks::test
