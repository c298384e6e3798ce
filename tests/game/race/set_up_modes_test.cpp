/*
 * Checks how the spawn manager sets up the modes that do not race the circuits: the race against
 * one opponent, free ride and stunt, plus the operations called during play. The tests first write
 * mode flags to the settings store and then load a scene, because the set-up reads them as the
 * scene starts; a flag written later would miss it. One frame is stepped before the first look at
 * the result, and parts that arrive on a delay are awaited with stepSeconds. Most tests use the
 * small hand-written scene above, where distinct positions and angles tell which point was taken.
 * The last group loads the "Gameplay" scene and lets the modes run there.
 */
#include <gtest/gtest.h>

#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/waypoint_path_follower.h"
#include "engine/vehicles/car_chase_camera.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/race/direction_controller.h"
#include "game/race/multi_player_finish.h"
#include "game/race/navigation/navmesh_desitination_setting.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "game/race/race_vehicle.h"
#include "game/race/track_builder.h"
#include "game/vehicles/bike_respawn.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A gameplay root for the modes that do not race the circuits: five track roots (course 4 with
// three checkpoints), the one-opponent start points and scenery, two free-ride start points,
// two stunt levels and the mission and transport points, with the repository's templates.
const char* kScene = R"({"objects": [
  {"name": "Gameplay", "components": [
     {"type": "PlayersSpawnManager",
      "player_templates": ["vehicles/Bike0", "vehicles/Bike1"], "player_AtvQuad": ["vehicles/Quad0"],
      "player_AtvQuad_WithTrolly": ["vehicles/QuadTrolley"],
      "Super_player_templates": ["vehicles/SuperBike0"], "super_PlayerAtvQuad": ["vehicles/SuperQuad0"],
      "AI_Multiplayer": ["opponents/MpBike0", "opponents/MpBike1", "opponents/MpBike2"],
      "Super_AI_Multiplayer": ["opponents/MpSuperBike0"],
      "AI_MultiplayerQuadBike": ["opponents/MpQuad0"], "super_AI_MultiplayerQuadBike": ["opponents/MpSuperQuad0"],
      "speedmin": 70, "speedmax": 84, "speedminATV": 10, "speedmaxATV": 12,
      "Player_MultiPLayer_POS": "Gameplay/PlayerStart", "AI_MultiPlayer_POS": "Gameplay/OpponentStart",
      "MultiPlayer_Destination": "Gameplay/Destination",
      "MultiPlayerEnvironment": "Gameplay/MultiPlayerEnvironment", "Nos_button": "Gameplay/Nos",
      "ResetButton": "Gameplay/Reset", "freeMode": "Gameplay/FreeRide", "atv_Camera": "Gameplay/AtvCamera",
      "GameplayButtons": ["Gameplay/Button 0", "Gameplay/Button 1"],
      "ObjectsToDisalbeOnStuntMode": ["Gameplay/StuntHidden 0", "Gameplay/StuntHidden 1"],
      "ObjectsToDisalbeOnClassicMode": ["Gameplay/ClassicHidden"]},
     {"type": "TrackManager",
      "waypoints": ["Gameplay/Track0/Waypoints", "Gameplay/Track0/Waypoints", "Gameplay/Track0/Waypoints",
                    "Gameplay/Track0/Waypoints", "Gameplay/Course4"],
      "tracks": ["Gameplay/Track0", "Gameplay/Track1", "Gameplay/Track2", "Gameplay/Track3", "Gameplay/Track4"],
      "missionPositions": ["Gameplay/Mission 0", "Gameplay/Mission 1"],
      "transportAreaPoint": "Gameplay/TransportIn", "transportOutAreaPoint": "Gameplay/TransportOut"},
     {"type": "StuntModeTrackManager",
      "StuntLevels": ["Gameplay/StuntLevel 0", "Gameplay/StuntLevel 1"],
      "LevelSpawnPoints": ["Gameplay/StuntStart 0", "Gameplay/StuntStart 1"], "Tracks": ["Gameplay/StuntTrack"]},
     {"type": "RaceManager", "enabled": false}],
   "children": [
     {"name": "Track0", "children": [{"name": "Waypoints", "children": [{"name": "C0", "tag": "checkpoints"}]}]},
     {"name": "Track1"}, {"name": "Track2"}, {"name": "Track3"}, {"name": "Track4"},
     {"name": "Course4", "children": [
        {"name": "C0", "tag": "checkpoints", "position": [0, 0, 50]},
        {"name": "C1", "tag": "checkpoints", "position": [0, 0, 100]},
        {"name": "C2", "tag": "checkpoints", "position": [0, 0, 150]}]},
     {"name": "PlayerStart", "position": [-3, 0, 0], "rotation": [0, 10, 0]},
     {"name": "OpponentStart", "position": [3, 0, 0]},
     {"name": "Destination", "position": [3, 0, 150]},
     {"name": "NavFloor", "components": [
        {"type": "NavMeshSource", "shape": "Box", "size": [40, 1, 400], "center": [0, -0.5, 0]},
        {"type": "NavMeshSurface", "childrenOnly": true, "cellSize": 0.5}]},
     {"name": "MultiPlayerEnvironment", "active": false},
     {"name": "Nos", "active": false}, {"name": "Reset"}, {"name": "ClassicHidden"},
     {"name": "StuntHidden 0"}, {"name": "StuntHidden 1"}, {"name": "Button 0"}, {"name": "Button 1"},
     {"name": "FreeRide", "components": [{"type": "FreeRideSpawnPoints", "PlayerSpawnPoints": ["Gameplay/Free 0"]}]},
     {"name": "Free 0", "position": [200, 0, 0], "rotation": [0, 45, 0]},
     {"name": "Mission 0", "position": [0, 0, -900]}, {"name": "Mission 1", "position": [300, 0, 0]},
     {"name": "TransportIn", "position": [500, 0, 0], "rotation": [0, 90, 0]},
     {"name": "TransportOut", "position": [600, 0, 0], "rotation": [0, 180, 0]},
     {"name": "StuntLevel 0", "active": false}, {"name": "StuntLevel 1", "active": false},
     {"name": "StuntStart 0", "position": [0, 5, 0]}, {"name": "StuntStart 1", "position": [40, 5, 0], "rotation": [0, 90, 0]},
     {"name": "StuntTrack", "active": false},
     {"name": "AtvCamera", "active": false, "components": [{"type": "CarChaseCamera"}]}]}
]})";

// A stunt checkpoint handler that has been given a checkpoint.
class PassedCheckpoint : public Component, public RespawnCheckpoint {
public:
    // The pose lies far from both stunt start points, (0, 5, 0) and (40, 5, 0), and has a yaw of
    // its own, so a vehicle found here can only have taken it from this component.
    std::optional<RespawnPose> checkPointPosition() const override {
        return RespawnPose{Vec3(70, 2, 10), quatFromEuler(Vec3(0, 30, 0))};
    }
};

// Holds what the mode tests share: the start-up sequence, the position check and shortcuts to the
// opponent's parts. The shortcuts dereference without a check, so a test asserts that the object
// exists before it uses them.
class SetUpModesTest : public EngineFixture {
protected:
    // Mode flags must already be in the store when this is called. A null kind writes nothing and
    // leaves the stored vehicle selection as it is.
    void start(const char* kind = vehicle_kind::Bike) {
        if (kind) store().setString(keys::vehicleSelection, kind);
        loadScene(kScene);
        stepFrames(1);
        spawn = PlayersSpawnManager::instance.get();
        ASSERT_NE(spawn, nullptr);
    }
    // Stores the two multiplayer settings before start() loads the scene. The opponent does not
    // exist yet on return, so a test that needs it steps past its 0.3 s delay first.
    void startMultiplayer(int roster = 0, const char* kind = vehicle_kind::Bike) {
        store().setInt(keys::MultiplayerMode, 1);
        store().setInt(keys::MultiPlayerChar, roster);
        start(kind);
    }
    // Gives the exact position with no tolerance, for checks made before a frame of physics has
    // moved the object, or for comparing two moments.
    static Vec3 at(const Ref<SceneObject>& o) { return o->transform().position(); }
    // Where a spawned vehicle stands: its body has had a frame of gravity since (there is no
    // ground in this scene), so a few millimetres of drop are allowed.
    static testing::AssertionResult standsAt(const Ref<SceneObject>& o, const Vec3& where) {
        const Vec3 p = o->transform().position();
        // The limit applies to the straight-line distance, so 5 cm covers sideways drift as well
        // as the drop. A neighbouring start point is many metres away and cannot pass by accident.
        if (glm::length(p - where) < 0.05f) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "at (" << p.x << ", " << p.y << ", " << p.z << "), expected (" << where.x
                                           << ", " << where.y << ", " << where.z << ")";
    }
    // Needs an object that carries a DirectionController. The component stays on the vehicle in
    // the modes without checkpoints to follow and is only switched off there.
    static bool directionEnabled(const SceneObject& o) { return o.getComponent<DirectionController>()->enabled(); }
    // Valid only once the opponent has been created, which is why callers step 0.4 s and assert
    // MultiPlayer_Opponent before using this or the two shortcuts below.
    NavMeshAgent& agent() { return *spawn->MultiPlayer_Opponent->getComponent<NavMeshAgent>(); }
    WaypointPathFollower& follower() { return *spawn->MultiPlayer_Opponent->getComponent<WaypointPathFollower>(); }
    Navmesh_desitinationSetting& destinationSetting() {
        return *spawn->MultiPlayer_Opponent->getComponent<Navmesh_desitinationSetting>();
    }
    // Belongs to the scene that start() loaded last. After recreate() it must not be used until
    // start() has fetched it again.
    PlayersSpawnManager* spawn = nullptr;
};

// --- the race against one opponent

TEST_F(SetUpModesTest, OneOpponentRaceStartsThePlayerOnCourseFourAndSwitchesTheScenery) {
    // Bike and roster 0 are the defaults here. The scene begins with MultiPlayerEnvironment and
    // Nos inactive, and with Reset and ClassicHidden active, so each of these four checks needs a
    // real switch by the set-up.
    startMultiplayer();
    ASSERT_TRUE(spawn->player);
    EXPECT_EQ(spawn->player->name(), "Bike0");
    EXPECT_TRUE(standsAt(spawn->player, Vec3(-3, 0, 0)));
    EXPECT_NEAR(spawn->player->transform().eulerAngles().y, 10, 0.01);
    // Entries 0 to 3 of the waypoint list share a root with one checkpoint, while entry 4 has
    // three, so a count of 3 identifies the course.
    EXPECT_EQ(spawn->player->getComponent<DirectionController>()->waypoints.size(), 3u) << "course 4";
    // All five track roots go dark, yet the course keeps working because Course4 is a sibling of
    // the tracks and not a child of Track4.
    for (int t = 0; t < 5; ++t) EXPECT_FALSE(object("Gameplay/Track" + std::to_string(t)).activeSelf()) << t;
    EXPECT_TRUE(object("Gameplay/MultiPlayerEnvironment").activeSelf());
    EXPECT_TRUE(object("Gameplay/Nos").activeSelf());
    EXPECT_FALSE(object("Gameplay/Reset").activeSelf());
    EXPECT_FALSE(object("Gameplay/ClassicHidden").activeSelf());
    EXPECT_TRUE(object("Gameplay/StuntHidden 0").activeSelf()) << "the first stunt-hidden object comes back";
    EXPECT_FALSE(object("Gameplay/StuntHidden 1").activeSelf());
    // The scene declares the RaceManager disabled, so finding it enabled shows that the set-up
    // turned it on.
    EXPECT_TRUE(object("Gameplay").getComponent<RaceManager>()->enabled());
    EXPECT_FALSE(spawn->MultiPlayer_Opponent) << "the opponent comes 0.3 s later";
}

// Roster 0 takes both riders from the normal lists and 1 takes both from the super lists. Any
// other value tried here, 2 above the range or -1 below it, creates neither rider and logs a
// warning.
TEST_F(SetUpModesTest, TheRosterFlagPicksThePlayersCareerOrNobody) {
    struct Case {
        int roster;
        const char* player;  // nullptr: no player and no opponent
        const char* opponent;
    };
    // For roster 0 the opponent is drawn from three bikes, so only the start of its name can be
    // given. The super list has a single entry, and its full name is known.
    const Case cases[] = {{0, "Bike0", "Mp"}, {1, "SuperBike0", "MpSuperBike0"}, {2, nullptr, nullptr}, {-1, nullptr, nullptr}};
    for (const auto& c : cases) {
        // Each case gets a new engine, since the mode and the riders are settled once per scene
        // load.
        recreate(testConfig());
        startMultiplayer(c.roster);
        // Waits past the 0.3 s delay of the opponent. Without this wait a missing opponent would
        // prove nothing for the cases that expect none.
        stepSeconds(0.4);
        EXPECT_EQ(static_cast<bool>(spawn->player), c.player != nullptr) << c.roster;
        EXPECT_EQ(static_cast<bool>(spawn->MultiPlayer_Opponent), c.opponent != nullptr) << c.roster;
        if (c.player) {
            EXPECT_EQ(spawn->player->name(), c.player);
        }
        if (c.opponent) {
            // Calling rfind with position 0 can only match at the very start, which makes this a
            // prefix test.
            EXPECT_EQ(spawn->MultiPlayer_Opponent->name().rfind(c.opponent, 0), 0u);
        }
        if (!c.player) {
            EXPECT_TRUE(log->contains("\"MultiPlayerChar\" " + std::to_string(c.roster) + " names no roster"));
        }
    }
}

// Follows the opponent through its three stages: created after 0.3 s, given a destination a second
// later, and released when it gets a speed. Having a path alone must not move it.
TEST_F(SetUpModesTest, TheOpponentWaitsOnItsPointUntilTheStartSignalReleasesIt) {
    startMultiplayer();
    stepSeconds(0.4);
    ASSERT_TRUE(spawn->MultiPlayer_Opponent);
    EXPECT_EQ(spawn->opponents.get(), spawn->MultiPlayer_Opponent.get());
    // The draw is random, but the set-up stores the chosen index, so the expected name can be
    // built from it: index 2 gives "MpBike2".
    const int drawn = store().getInt(keys::MultiPlayer_opponent_number);
    EXPECT_EQ(spawn->MultiPlayer_Opponent->name(), "MpBike" + std::to_string(drawn));
    // Zero speed is what holds the opponent on the grid, even after its path is set.
    EXPECT_EQ(agent().speed, 0);
    const float pace = follower().speed;
    EXPECT_TRUE(pace == 6 || pace == 7 || pace == 8) << "the follower's pace is drawn whole: " << pace;
    EXPECT_FALSE(agent().hasPath()) << "the destination comes a second after the opponent";
    // Brings the total to 1.6 s, beyond the roughly 1.3 s at which the destination is set.
    stepSeconds(1.2);
    ASSERT_TRUE(agent().hasPath());
    EXPECT_EQ(agent().destination(), Vec3(3, 0, 150));
    const Vec3 held = at(spawn->MultiPlayer_Opponent);
    EXPECT_NEAR(held.x, 3, 0.05);
    // By now the agent has had a path for some time, so an unchanged z shows that the zero speed
    // is holding it.
    EXPECT_NEAR(held.z, 0, 0.05) << "held on its start point";
    EXPECT_NEAR(held.y, 0, 0.3) << "standing on the road";
    // The speed is random, so one call could land in range by luck. The scene's 70 and 84 are
    // divided by 3.5, giving 20 and 24, and the upper limit allows 2 more, so each draw must fall
    // between 20 and 26.
    for (int draw = 0; draw < 20; ++draw) {
        // Called directly in place of the start signal. Every call draws a new speed, and the last
        // one stays in force for the drive measured below.
        spawn->AI_MultiPLayerSpeedSetting();
        EXPECT_GE(agent().speed, 70 / 3.5f);
        EXPECT_LE(agent().speed, 84 / 3.5f + 2);
    }
    EXPECT_FALSE(destinationSetting().wheelsSpin()) << "a motorcycle's wheel spinners stay as they are";
    const Vec3 parkedFollower = at(spawn->MultiPlayer_Opponent);
    stepSeconds(1);
    // At 20 or more units per second, 5 units in one second leaves ample room for acceleration.
    // The destination is 150 units off, so the agent cannot have arrived and stopped.
    EXPECT_GT(at(spawn->MultiPlayer_Opponent).z, parkedFollower.z + 5) << "the agent drives it to its destination";
    EXPECT_FALSE(follower().isActiveAndEnabled()) << "the path follower never moves it";
}

// The quad bike range is used as written in the scene, 10 to 12, without the division by 3.5 that
// applies to motorcycles. Release also starts the wheel spinners, which stay off for a motorcycle.
TEST_F(SetUpModesTest, TheQuadBikeOpponentIsReleasedWithinTheQuadRange) {
    startMultiplayer(0, vehicle_kind::Atv);
    stepSeconds(0.4);
    ASSERT_TRUE(spawn->MultiPlayer_Opponent);
    EXPECT_GE(follower().speed, 2) << "the follower's pace is drawn for a quad bike";
    EXPECT_LE(follower().speed, 2.5);
    // Checked before the first release call, so that the later true can only come from that call.
    EXPECT_FALSE(destinationSetting().wheelsSpin());
    for (int draw = 0; draw < 20; ++draw) {
        spawn->AI_MultiPLayerSpeedSetting();
        EXPECT_GE(agent().speed, 10);
        EXPECT_LE(agent().speed, 12);
    }
    EXPECT_TRUE(destinationSetting().wheelsSpin()) << "released at the start signal";
    // The destination is set about 1.3 s into the scene and 0.4 s have passed, so this leaves
    // around 0.6 s of driving for the wheels to turn.
    stepSeconds(1.5);
    ASSERT_FALSE(destinationSetting().wheels.empty());
    ASSERT_TRUE(destinationSetting().wheels[0]);
    const Quat turned = destinationSetting().wheels[0]->transform().localRotation();
    // For a unit quaternion w is the cosine of half the angle, so staying below 0.9999 means a
    // turn of more than about 1.6 degrees. The absolute value is needed because a quaternion and
    // its negative describe the same rotation.
    EXPECT_LT(std::abs(turned.w), 0.9999f) << "the wheels roll with the agent";
}

// With Race_Again set, the stored index is used instead of a new draw. Index 2 fits the list of
// three and is kept, while 7 does not, so a warning is logged and a valid index is stored in its
// place.
TEST_F(SetUpModesTest, ARepeatRaceMeetsTheSameOpponentAndClearsTheFlag) {
    const std::pair<int, bool> cases[] = {{2, true}, {7, false}};  // stored opponent, still in the list
    for (const auto& [stored, inList] : cases) {
        recreate(testConfig());
        store().setInt(keys::Race_Again, 1);
        store().setInt(keys::MultiPlayer_opponent_number, stored);
        startMultiplayer();
        stepSeconds(0.4);
        ASSERT_TRUE(spawn->MultiPlayer_Opponent) << stored;
        // Read back after the set-up, because the store then holds the index really used, which
        // for the stored 7 is a different one.
        const int met = store().getInt(keys::MultiPlayer_opponent_number);
        if (inList) {
            EXPECT_EQ(met, stored);
        } else {
            EXPECT_TRUE(log->contains("\"MultiPlayer_opponent_number\" 7 is out of range"));
        }
        EXPECT_GE(met, 0);
        EXPECT_LT(met, 3);
        EXPECT_EQ(spawn->MultiPlayer_Opponent->name(), "MpBike" + std::to_string(met));
        // The flag is consumed by the race it was set for; left at 1, it would tie the following
        // race to the same opponent too.
        EXPECT_EQ(store().getInt(keys::Race_Again), 0);
    }
}

// --- free ride

TEST_F(SetUpModesTest, FreeRideStartsOnAFreeRidePointWithoutTheRaceParts) {
    // The start point has a yaw of 45 degrees and no other point in the scene shares its position,
    // so both checks below identify it.
    store().setInt(keys::FreeMode, 1);
    start();
    ASSERT_TRUE(spawn->player);
    EXPECT_TRUE(standsAt(spawn->player, Vec3(200, 0, 0)));
    EXPECT_NEAR(spawn->player->transform().eulerAngles().y, 45, 0.01);
    EXPECT_EQ(findRaceVehicle(*spawn->player)->enginePower(), 270);
    // Free ride has no checkpoints to follow, so the vehicle's direction check is switched off
    // rather than left looking for a course.
    EXPECT_FALSE(directionEnabled(*spawn->player));
    EXPECT_TRUE(spawn->isMiniMapOn);
    // The set-up hides the gameplay buttons; the ride's start points give back all but the last.
    EXPECT_TRUE(object("Gameplay/Button 0").activeSelf());
    EXPECT_FALSE(object("Gameplay/Button 1").activeSelf());
    EXPECT_FALSE(object("Gameplay/StuntHidden 1").activeSelf());
    EXPECT_FALSE(object("Gameplay/Nos").activeSelf());
}

// The mission number is used directly as the index into missionPositions, so mission 1 starts at
// "Mission 1", (300, 0, 0). "Mission 0" lies at z -900, where an index that was one too low would
// put the player.
TEST_F(SetUpModesTest, APendingMissionTakesTheFirstStartPoint) {
    // "Missions" 1..5 replace start point 0 with that mission's start; other values leave it.
    const std::pair<int, Vec3> cases[] = {{1, Vec3(300, 0, 0)}, {0, Vec3(200, 0, 0)}, {6, Vec3(200, 0, 0)},
                                          {3, Vec3(200, 0, 0)}};
    // Mission 3 is inside 1..5, but the scene lists only two mission points, so the ordinary start
    // point stays and a warning is logged. It comes last so that the log checked after the loop is
    // the one from its run.
    for (const auto& [mission, where] : cases) {
        recreate(testConfig());
        store().setInt(keys::FreeMode, 1);
        store().setInt(keys::Missions, mission);
        start();
        ASSERT_TRUE(spawn->player) << mission;
        EXPECT_TRUE(standsAt(spawn->player, where)) << mission;
        // The number is kept even when it moves no start point, as with 3 and 6.
        EXPECT_EQ(spawn->freeRideMission, mission);
    }
    EXPECT_TRUE(log->contains("mission 3 has no start point"));
}

// An empty start list must end in a logged message and no player, not in an access to a first
// element that is not there.
TEST_F(SetUpModesTest, FreeRideWithoutStartPointsCreatesNoPlayer) {
    store().setInt(keys::FreeMode, 1);
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    std::string scene = kScene;
    const std::string list = R"("PlayerSpawnPoints": ["Gameplay/Free 0"])";
    // The text in list must match kScene character for character. If it is not found, find returns
    // npos and replace throws, so a reformatted scene fails here at once.
    scene.replace(scene.find(list), list.size(), R"("PlayerSpawnPoints": [])");
    loadScene(scene);
    stepFrames(1);
    // This test loads its own altered scene without start(), so the fixture's spawn is still null
    // and the instance is read directly.
    EXPECT_FALSE(PlayersSpawnManager::instance->player);
    EXPECT_TRUE(log->contains("free ride has no start points"));
}

// --- stunt

TEST_F(SetUpModesTest, StuntStartsOnTheLevelsPointAndHidesItsObjectsLater) {
    // Level 1 is selected because both its index and its position differ from the defaults; a
    // set-up that ignored the setting would land on level 0 at (0, 5, 0).
    store().setInt(keys::StuntMode, 1);
    store().setInt(keys::SelectedLevel, 1);
    start();
    ASSERT_TRUE(spawn->player);
    EXPECT_TRUE(standsAt(spawn->player, Vec3(40, 5, 0)));
    EXPECT_TRUE(object("Gameplay/StuntLevel 1").activeSelf());
    EXPECT_FALSE(object("Gameplay/StuntLevel 0").activeSelf());
    EXPECT_TRUE(object("Gameplay/StuntTrack").activeSelf());
    EXPECT_FALSE(directionEnabled(*spawn->player));
    EXPECT_TRUE(object("Gameplay").getComponent<RaceManager>()->enabled());
    EXPECT_TRUE(object("Gameplay/StuntHidden 0").activeSelf());
    // The objects are hidden on a delay, so they are still visible right after the start and gone
    // 0.8 s later. Checking both moments pins down that order.
    stepSeconds(0.8);
    EXPECT_FALSE(object("Gameplay/StuntHidden 0").activeSelf());
    EXPECT_FALSE(object("Gameplay/StuntHidden 1").activeSelf());
}

// The scene has two stunt levels, so 0 and 1 are the valid indices. The wrap comes before the
// range check: 30 becomes 0 and is accepted, while 2 and -1 are refused and no player is created.
TEST_F(SetUpModesTest, StuntLevelIndicesWrapAtThirtyAndAreRangeChecked) {
    const std::pair<int, bool> cases[] = {{30, true}, {2, false}, {-1, false}};  // stored level, player created
    for (const auto& [stored, created] : cases) {
        recreate(testConfig());
        store().setInt(keys::StuntMode, 1);
        store().setInt(keys::SelectedLevel, stored);
        start();
        EXPECT_EQ(static_cast<bool>(spawn->player), created) << stored;
        if (created) {
            EXPECT_TRUE(standsAt(spawn->player, Vec3(0, 5, 0))) << "30 wraps to level 0";
        } else {
            EXPECT_TRUE(log->contains("stunt level (\"SelectedLevel\") " + std::to_string(stored) + " is out of range"));
        }
    }
}

// With no checkpoint passed, the respawn falls back to the start of the selected level, here level
// 0 as none is stored. The replacement needs the same stunt settings as the first vehicle,
// including the disabled direction check.
TEST_F(SetUpModesTest, StuntRespawnReplacesTheVehicleAtTheLevelsStartBeforeAnyCheckpoint) {
    store().setInt(keys::StuntMode, 1);
    start();
    ASSERT_TRUE(spawn->player);
    // Keeps a handle on the old vehicle, because spawn->player refers to the new one after the
    // respawn. The handle turns false once its object is destroyed.
    Ref<SceneObject> first = spawn->player;
    // Moves the vehicle away first; otherwise it would already stand at the start and the position
    // check would pass without a respawn.
    first->transform().setPosition(Vec3(80, 0, 30));
    spawn->StuntModeRespawn();
    stepFrames(1);
    EXPECT_FALSE(first) << "the wreck is gone";
    ASSERT_TRUE(spawn->player);
    EXPECT_TRUE(standsAt(spawn->player, Vec3(0, 5, 0)));
    EXPECT_FALSE(directionEnabled(*spawn->player));
}

TEST_F(SetUpModesTest, StuntRespawnTakesTheLastCheckpointPassed) {
    store().setInt(keys::StuntMode, 1);
    start();
    ASSERT_TRUE(spawn->player);
    // Added to the live player because the respawn asks the old vehicle for its checkpoint, so
    // that pose has to be read before the vehicle is removed.
    spawn->player->addComponent<PassedCheckpoint>();
    spawn->StuntModeRespawn();
    // No frame is stepped here: the new vehicle is in place as soon as the call returns.
    ASSERT_TRUE(spawn->player);
    EXPECT_TRUE(standsAt(spawn->player, Vec3(70, 2, 10)));
    EXPECT_NEAR(spawn->player->transform().eulerAngles().y, 30, 0.01);
}

// Without a StuntModeTrackManager there is no level to start on, so stunt mode logs this and
// creates no player.
TEST_F(SetUpModesTest, AStuntSceneWithoutStuntLevelsSetsNothingUp) {
    store().setInt(keys::StuntMode, 1);
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    std::string scene = kScene;
    const size_t from = scene.find(R"({"type": "StuntModeTrackManager")");
    // Cuts from the opening brace of one component to that of the next, which takes the comma
    // between them along and leaves valid JSON. This relies on RaceManager directly following
    // StuntModeTrackManager in kScene.
    scene.erase(from, scene.find(R"({"type": "RaceManager")") - from);
    loadScene(scene);
    stepFrames(1);
    EXPECT_FALSE(PlayersSpawnManager::instance->player);
    EXPECT_TRUE(log->contains("this scene has no stunt levels"));
}

// --- operations during play

TEST_F(SetUpModesTest, TheCargoTrolleySwapHidesThePlayerAndBringsItBackAtTheExit) {
    store().setInt(keys::FreeMode, 1);
    start();
    // Held separately so the test can prove that the same object returns at the exit, rather than
    // a new vehicle of the same kind.
    Ref<SceneObject> own = spawn->player;
    ASSERT_TRUE(own);
    spawn->onATVWithTrolley();
    ASSERT_TRUE(spawn->atvTrolley);
    EXPECT_EQ(spawn->atvTrolley->name(), "QuadTrolley");
    EXPECT_FALSE(own->activeSelf());
    // An exact comparison works because no frame has run since the swap. The trolley takes the
    // point's position but not its yaw of 90 degrees, as the next check shows.
    EXPECT_EQ(at(spawn->atvTrolley), Vec3(500, 0, 0));
    EXPECT_NEAR(spawn->atvTrolley->transform().eulerAngles().y, 0, 0.01) << "identity rotation";
    EXPECT_FALSE(directionEnabled(*spawn->atvTrolley));

    spawn->offAtvWithTrolley();
    EXPECT_FALSE(spawn->atvTrolley->activeSelf());
    EXPECT_TRUE(own->activeSelf());
    EXPECT_EQ(spawn->player.get(), own.get());
    // On the way out the player takes both position and yaw from the exit point, unlike the
    // trolley on the way in.
    EXPECT_EQ(at(own), Vec3(600, 0, 0));
    EXPECT_NEAR(own->transform().eulerAngles().y, 180, 0.01);

    spawn->onATVWithTrolley();
    // The search includes inactive objects, which matters because the player is hidden again. One
    // controller is the player's and one the trolley's; a second trolley would make it 3.
    EXPECT_EQ(engine->findComponents<DirectionController>(true).size(), 2u) << "the trolley is reused, not created again";
}

// Brackets the end of the animation between 7.0 and 7.3 s: the buttons are still hidden at the
// first moment and back at the second.
TEST_F(SetUpModesTest, TheRingRoutineGivesTheButtonsBackWhenItsAnimationIsOver) {
    store().setInt(keys::FreeMode, 1);
    start();
    // Free ride has already given Button 0 back, so the buttons are hidden again here to make
    // their return visible.
    spawn->offBikeControls(false);
    spawn->playRoundAnim();
    stepSeconds(7.0);
    EXPECT_FALSE(object("Gameplay/Button 0").activeSelf());
    stepSeconds(0.3);
    EXPECT_TRUE(object("Gameplay/Button 0").activeSelf());
    // The routine gives back the whole list, including the last button, which the start of free
    // ride leaves hidden.
    EXPECT_TRUE(object("Gameplay/Button 1").activeSelf());
}

// A quad bike is driven through a CarController, so the boost is read from its input. Holding the
// button gives 1 and letting go returns it to 0, so the final check starts from zero and measures
// triggerNitro alone.
TEST_F(SetUpModesTest, TheNitroButtonsDriveTheQuadBikesBoost) {
    store().setInt(keys::FreeMode, 1);
    start(vehicle_kind::Atv);
    ASSERT_TRUE(spawn->player);
    auto* car = spawn->player->getComponent<CarController>();
    ASSERT_NE(car, nullptr);
    spawn->pointerDOwn(true);
    EXPECT_EQ(car->boostInput, 1);
    spawn->pointerUp(false);
    EXPECT_EQ(car->boostInput, 0);
    spawn->triggerNitro();
    EXPECT_GE(car->boostInput, 1) << "full boost";
}

// The scene starts with the quad bike camera inactive and without a target, so the set-up has to
// switch it on and point it at the player.
TEST_F(SetUpModesTest, TheQuadBikeResetTakesTheLastResetPoint) {
    store().setInt(keys::FreeMode, 1);
    start(vehicle_kind::Atv);
    ASSERT_TRUE(spawn->player);
    EXPECT_TRUE(object("Gameplay/AtvCamera").activeSelf());
    EXPECT_EQ(object("Gameplay/AtvCamera").getComponent<CarChaseCamera>()->target.get(), spawn->player.get())
        << "the quad bike's camera follows the spawned player";
    // Any scene object can serve as the reset point. This one is 100 units from the free-ride
    // start, so staying put would fail the check.
    spawn->lastPoint = &object("Gameplay/Mission 1");
    spawn->resetQuadBikeToLastPoint();
    EXPECT_TRUE(standsAt(spawn->player, Vec3(300, 0, 0)));
}


// --- the racing scene itself

class GameplaySceneModesTest : public EngineFixture {};

// Runs the mode in the racing scene with nothing called by hand: the start signal has to come from
// the scene itself.
TEST_F(GameplaySceneModesTest, TheRacingSceneRunsTheRaceAgainstOneOpponentOnItsOwnCourse) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    store().setInt(keys::MultiplayerMode, 1);
    // Set before the scene loads so that it is already in force when the player is created.
    engine->service<RunnerContext>().autopilot = true;
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepFrames(2);
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    ASSERT_NE(spawn, nullptr);
    ASSERT_TRUE(spawn->player);
    ASSERT_TRUE(spawn->waypoints);
    // The course must not hang below a track root, since those are switched off in this mode and
    // would take its checkpoints with them.
    EXPECT_TRUE(spawn->waypoints->activeInHierarchy()) << "the course outlives the switch of the track roots";
    EXPECT_GT(spawn->waypoints->childCount(), 3u);
    stepSeconds(1);
    ASSERT_TRUE(spawn->MultiPlayer_Opponent);
    // Taken after one second, when the opponent exists but has not been released, so the distance
    // measured later is what it drove after the signal.
    const Vec3 grid = spawn->MultiPlayer_Opponent->transform().position();
    stepSeconds(12);
    EXPECT_GT(glm::length(spawn->MultiPlayer_Opponent->transform().position() - grid), 30)
        << "released at the start signal";
    EXPECT_GT(spawn->player->getComponent<DirectionController>()->checkPointCounter, 0) << "course 4 counts its checkpoints";
}

// Plays a whole race per vehicle kind. Either rider may win, so the checks derive the place and
// the coins from the reported outcome instead of expecting a fixed one.
TEST_F(GameplaySceneModesTest, TheRaceAgainstOneOpponentEndsWithAResultForBothKinds) {
    for (const char* kind : {vehicle_kind::Bike, vehicle_kind::Atv}) {
        recreate(testConfig());
        store().setString(keys::vehicleSelection, kind);
        store().setInt(keys::MultiplayerMode, 1);
        // A known starting balance makes the prize readable: a win adds 400 for 900, and a loss
        // leaves 500.
        store().setInt(keys::GameRewardS, 500);
        // Fetched after recreate() because the service belongs to the engine of this pass.
        auto& context = engine->service<RunnerContext>();
        context.autopilot = true;
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        // The line is a few metres behind the grid: an opponent that rides the course, rather
        // than turning back to it, is far from it half-way.
        float farthest = 0;
        // The limit of 400 simulated seconds keeps a race that never finishes from hanging the
        // test; the missing outcome is then reported below.
        for (int second = 0; second < 400 && !context.reportEntries().contains("outcome"); ++second) {
            stepSeconds(1);
            // Looked up again every second and checked for null, because neither object is sure to
            // outlive the race.
            const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
            const MultiPlayer_finish* line = MultiPlayer_finish::Instance.get();
            if (spawn && spawn->MultiPlayer_Opponent && line)
                farthest = std::max(farthest, glm::distance(spawn->MultiPlayer_Opponent->transform().position(),
                                                            line->object().transform().position()));
        }
        // Rules out an opponent that turns round and crosses the line behind the grid, which would
        // also yield a result.
        EXPECT_GT(farthest, 150) << kind << ": the opponent took the short way to the line";
        const nlohmann::json& report = context.reportEntries();
        ASSERT_TRUE(report.contains("outcome")) << kind << ": " << report.dump();
        const bool won = report["outcome"] == "won";
        EXPECT_TRUE(won || report["outcome"] == "lost") << report.dump();
        EXPECT_EQ(report["place"], won ? 1 : 2) << report.dump();
        EXPECT_EQ(report["coinsAfter"], won ? 900 : 500) << kind;
        EXPECT_EQ(store().getInt(keys::GameRewardS), won ? 900 : 500);
    }
}

// The map has to be active and its road built before the rider lands, or there would be nothing to
// settle on.
TEST_F(GameplaySceneModesTest, TheRacingSceneRunsFreeRideOnItsMap) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    store().setInt(keys::FreeMode, 1);
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    stepFrames(2);
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    ASSERT_NE(spawn, nullptr);
    ASSERT_TRUE(spawn->player);
    const SceneObject& map = object("Gameplay/FreeRide/Map");
    EXPECT_TRUE(map.activeInHierarchy());
    ASSERT_NE(map.getComponent<TrackBuilder>(), nullptr);
    EXPECT_TRUE(map.getComponent<TrackBuilder>()->built()) << "the rider starts on a built road";
    EXPECT_FALSE(object("Gameplay/MultiPlayerEnvironment").activeSelf());
    EXPECT_TRUE(object("Gameplay/ObjectReferences/Canvas").activeSelf()) << "the ride gets its HUD back";
    // The vehicle settles onto the road from a metre above its start point.
    float nearest = 1e9f;
    // Which of the four start points is used is not fixed, so the nearest one is taken. Height is
    // left out because the vehicle drops onto the road after it is placed.
    for (size_t k = 0; k < 4; ++k) {
        const Vec3 gap = object("Gameplay/FreeRide/Start " + std::to_string(k)).transform().position() -
                         spawn->player->transform().position();
        nearest = std::min(nearest, glm::length(Vec2(gap.x, gap.z)));
    }
    EXPECT_LT(nearest, 1.0f);
}

}  // namespace
}  // namespace ks::test
