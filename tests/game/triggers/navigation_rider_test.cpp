// Navigation-driven riders on a baked mesh: the one-opponent race's opponent, the free-ride
// roaming riders and their re-send volumes; the simple track spawner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/centre_line_driver.h"
#include "game/race/direction_controller.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/navigation/ai_positon_trigger.h"
#include "game/race/navigation/navmesh_desitination_setting.h"
#include "game/race/navigation/navmesh_target_script.h"
#include "game/race/navigation/opponent_manager.h"
#include "game/race/navigation/player_manager.h"
#include "game/race/navigation/points_manager.h"
#include "tests/game/triggers/trigger_test_support.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

// Measures in the ground plane only: both heights are dropped, so a difference in y between an
// agent and its goal cannot fail a distance check. For example (1, 5, 1) and (4, -2, 5) are 5
// apart, from 3 in x and 4 in z.
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

// Builds small navigation scenes by hand. The surface bakes on the first frame, so a test places
// its objects, steps the engine and only then asks an agent about its path.
class NavigationRiderTest : public test::TriggerFixture {
protected:
    // A 60 m walkable ground and the surface that bakes it on the first frame.
    void ground() {
        // The box is 1 high and centred at y = -0.5, which puts its top at y = 0, the height of
        // the riders and goals. Change the height and the offset together. In x and z it reaches
        // from -30 to 30, so the points of the tests must stay inside that.
        SceneObject& g = engine->createObject("Ground");
        g.transform().setPosition(Vec3(0, -0.5f, 0));
        auto* source = g.addComponent<NavMeshSource>();
        source->shape = NavSourceShape::Box;
        source->size = Vec3(60, 1, 60);
        engine->createObject("Navigation").addComponent<NavMeshSurface>()->tileSize = 64;
    }
    // `at` is a world position even when a parent is given: the front wheel is placed at z = -14
    // under an opponent at z = -15, one unit ahead of it.
    SceneObject& point(const std::string& name, const Vec3& at, SceneObject* parent = nullptr) {
        SceneObject& o = engine->createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
};

TEST_F(NavigationRiderTest, TheSingleOpponentDrivesToTheDestinationFromOneSecondOn) {
    ground();
    PlayersSpawnManager& manager = spawner();
    const Vec3 goal(18, 0, 15);
    // The goal is set on the manager and not on the opponent, so a path found later also proves
    // that the setting fetched its destination from there.
    manager.MultiPlayer_Destination = &point("Destination", goal);
    SceneObject& opponent = point("Opponent", Vec3(-18, 0, -15));
    auto* agent = opponent.addComponent<NavMeshAgent>();
    // The straight way is 36 by 30 units, about 47 long, or roughly 8 s at this speed. The steps
    // below leave about 14 s after the start, enough for speeding up and braking.
    agent->speed = 6;
    auto* setting = opponent.addComponent<Navmesh_desitinationSetting>();
    SceneObject& wheel = point("FrontWheel", Vec3(-18, 0.4f, -14), &opponent);
    setting->wheels = {&wheel};

    // The checks at 0.9 s and 1.2 s bracket the one-second start. A longer first step would miss
    // an early start.
    stepSeconds(0.9);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(flatDistance(opponent.transform().position(), Vec3(-18, 0, -15)), 0.01f);
    stepSeconds(0.3);
    EXPECT_TRUE(agent->hasPath());

    // By now the opponent has been driving for about 2 s, so an unturned wheel shows that the hold
    // works and not that the bike stands still. The length of the Euler angles catches a turn
    // about whichever axis the wheel uses.
    stepSeconds(2);
    EXPECT_NEAR(glm::length(wheel.transform().localEulerAngles()), 0, 1e-3f) << "held until released";
    setting->releaseWheels();
    stepSeconds(0.1);
    EXPECT_GT(glm::length(wheel.transform().localEulerAngles()), 1.0f);

    stepSeconds(12);
    EXPECT_LT(flatDistance(opponent.transform().position(), goal), 0.5f);
    EXPECT_LT(agent->remainingDistance(), 0.5f);
}

TEST_F(NavigationRiderTest, WithoutADestinationTheOpponentStaysAndSaysWhy) {
    ground();
    // The manager is created although its result is not used: the case is a manager whose
    // destination is unset, not a scene without a manager.
    spawner();
    SceneObject& opponent = point("Opponent", Vec3(0));
    auto* agent = opponent.addComponent<NavMeshAgent>();
    opponent.addComponent<Navmesh_desitinationSetting>();
    // Runs past the one-second start, so a missing path is not merely a path that has yet to come.
    stepSeconds(1.5);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(log->contains("Opponent has no destination"));
}

TEST_F(NavigationRiderTest, TheFreeRideRiderMovesOnWithinFiveUnitsAndWraps) {
    ground();
    SceneObject& points = point("AI_Positions", Vec3(0));
    // The points lie far more than 5 units apart, so reaching one never counts as reaching the
    // next. The four legs the test needs add up to about 126 units, some 21 s at the lowest speed.
    const std::vector<Vec3> corners = {Vec3(20, 0, 0), Vec3(0, 0, 20), Vec3(-20, 0, -5)};
    // The order of the children is the order of the ride: `count` indexes both this container and
    // `corners`, so the two must be filled alike.
    for (size_t i = 0; i < corners.size(); ++i) point("P" + std::to_string(i), corners[i], &points);
    SceneObject& rider = point("AIBike", Vec3(-5, 0, -5));
    rider.setTag("AI_freemode");
    auto* agent = rider.addComponent<NavMeshAgent>();
    auto* script = rider.addComponent<navmesh_target_Script>();
    script->AI_positions = &points;
    // A narrow range of its own lets the checks below see that the script has set the agent's
    // speed between the two limits.
    script->minSpeed = 6;
    script->maxSpeed = 7;

    stepSeconds(1.1);
    EXPECT_FALSE(agent->hasPath()) << "the first destination waits 1.2 s";
    EXPECT_GE(agent->speed, 6.0f);
    EXPECT_LE(agent->speed, 7.0f);
    EXPECT_EQ(navmesh_target_Script::Instance.get(), script);

    std::vector<int> visited{script->count};
    // Steps one frame at a time to catch the very frame in which `count` changes. The cap of 2400
    // frames, 40 s at 60 a second, ends the loop if the rider gets stuck, and the comparison of
    // `visited` then fails.
    for (int i = 0; i < 60 * 40 && visited.size() < 5; ++i) {
        const int before = script->count;
        // Taken before the step, so the change of point has to be justified by where the rider
        // stood before it moved in this frame.
        const Vec3 at = rider.transform().position();
        stepFrames(1);
        if (script->count == before) continue;
        visited.push_back(script->count);
        // `before` is the index of the point just left; `count` already names the next one.
        const float reached = glm::distance(at, corners[static_cast<size_t>(before)]);
        EXPECT_LE(reached, navmesh_target_Script::kArrivalDistance) << "moved on from point " << before;
        // The lower bound rules out a late change. At 7 units a second a frame covers about 0.12
        // units, so half a unit leaves room for a few frames.
        EXPECT_GT(reached, navmesh_target_Script::kArrivalDistance - 0.5f) << "as soon as it came within 5 units";
        EXPECT_EQ(script->currentTarget.get(), &points.child(static_cast<size_t>(script->count)));
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1})) << "after the last point the first comes again";
}

TEST_F(NavigationRiderTest, AFreeRideRiderWithABrokenPointListIsLeftAlone) {
    ground();
    SceneObject& rider = point("AIBike", Vec3(0));
    auto* agent = rider.addComponent<NavMeshAgent>();
    auto* script = rider.addComponent<navmesh_target_Script>();
    stepSeconds(2);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(log->contains("AIBike has no points to ride to"));

    // A count beyond the list, as a scene could hold, starts again at point 0.
    SceneObject& other = point("AIBike2", Vec3(0));
    other.addComponent<NavMeshAgent>();
    auto* second = other.addComponent<navmesh_target_Script>();
    // Fills the list directly, where the test above gives a container in `AI_positions` whose
    // children are the points.
    second->ai_Positions = {&point("Far", Vec3(20, 0, 20))};
    // Lets the rider run a frame with a valid count first, so the bad value meets a component
    // already at work.
    stepFrames(1);
    second->count = 7;
    stepFrames(1);
    EXPECT_EQ(second->count, 0);
    EXPECT_TRUE(log->contains("point 7 of AIBike2 is missing"));
    EXPECT_EQ(script->count, 0);
}

TEST_F(NavigationRiderTest, TheResendVolumeSendsOnlyFreeRideRidersBackOnTheirWay) {
    ground();
    SceneObject& target = point("P0", Vec3(15, 0, 15));
    const struct {
        const char* tag;
        bool resent;
    } cases[] = {{"AI_freemode", true}, {"Player", false}};
    // The volume gets no shape, because the test calls resend() itself and needs no physics
    // contact.
    SceneObject& volume = point("Resend", Vec3(0));
    auto* resender = volume.addComponent<AI_positon_Trigger>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SceneObject& rider = point(std::string("Rider ") + c.tag, Vec3(-10, 0, 0));
        rider.setTag(c.tag);
        auto* agent = rider.addComponent<NavMeshAgent>();
        rider.addComponent<navmesh_target_Script>()->ai_Positions = {&target};
        // The part handed to resend() is an untagged child, so the rider and its tag have to be
        // found above it.
        SceneObject& frame = point("Frame", Vec3(-10, 0, 0), &rider);
        stepSeconds(1.5);
        ASSERT_TRUE(agent->hasPath());
        // After 1.5 s the script has sent the rider off, at 1.2 s. Clearing that path means a path
        // seen at the end can only come from resend(); the "Player" case shows that the script
        // does not restore it by itself in these frames.
        agent->resetPath();
        stepFrames(1);
        EXPECT_EQ(resender->resend(frame), c.resent);
        stepFrames(1);
        EXPECT_EQ(agent->hasPath(), c.resent);
    }
}

// --- the simple track spawner

TEST(PlayerGrades, EachGradeSetsWheelieSteeringAndSpeedLimit) {
    // The known grades run from 1 to 4, and 0 and 5 test both edges. Each step up adds 5 to the
    // wheelie, 5 to the steering and 50 to the speed limit.
    const struct {
        int grade;
        bool known;
        PlayerGrade expected;
    } cases[] = {{1, true, {10, 25, 100}}, {2, true, {15, 30, 150}}, {3, true, {20, 35, 200}},
                 {4, true, {25, 40, 250}}, {0, false, {}},          {5, false, {}}};
    for (const auto& c : cases) {
        PlayerGrade grade;
        EXPECT_EQ(PlayerManager::gradeFor(c.grade, grade), c.known) << c.grade;
        // For an unknown grade only the returned false counts; what is left in `grade` is not
        // checked.
        if (!c.known) continue;
        EXPECT_EQ(grade.maxWheelie, c.expected.maxWheelie);
        EXPECT_EQ(grade.maxSteerAngle, c.expected.maxSteerAngle);
        EXPECT_EQ(grade.forwardSpeedLimit, c.expected.forwardSpeedLimit);
    }
}

// Runs the spawners on content written for the test: SetUp() writes the templates and starts an
// engine on them, then loadTracks() loads a scene whose spawners name those templates.
class TrackSpawnerTest : public test::TriggerFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes": []})");
        // The speed limit of 160 matches no grade, so a test can tell the template's handling from
        // a grade's.
        content.write("templates/Racer.json", R"({"name": "Racer", "tag": "Player", "components": [
            {"type": "KinematicVehicle", "forwardSpeedLimit": 160, "maxSteerAngle": 30}, {"type": "DirectionController"}]})");
        // The two opponents carry different drivers, so that both kinds are seen to receive the
        // track.
        content.write("templates/Group.json", R"({"name": "Group", "tag": "Enemy", "children": [
            {"name": "Opponent 0", "components": [{"type": "KinematicVehicle"}, {"type": "OpponentController"}]},
            {"name": "Opponent 1", "components": [{"type": "KinematicVehicle"}, {"type": "CentreLineDriver"}]}]})");
        EngineConfig config = test::testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    // Two tracks; track 1 has two checkpoints, a player spawn point turned 90 degrees and two opponent slots.
    void loadTracks(int track, int grade) {
        // `track` indexes the three lists alike: 1 picks W1, P1 and O1, while 6 lies beyond their
        // two entries. `grade` goes into the player spawner as `current_player`.
        loadScene(R"({"objects": [
            {"name": "W0", "children": [{"name": "C0"}]},
            {"name": "W1", "children": [{"name": "C0"}, {"name": "C1"}]},
            {"name": "P0"}, {"name": "P1", "position": [5, 0, 7], "rotation": [0, 90, 0]},
            {"name": "O0"}, {"name": "O1", "children": [{"name": "S0", "position": [1, 0, 0]}, {"name": "S1", "position": [-1, 0, 0]}]},
            {"name": "Points", "components": [{"type": "PointsManager", "track": )" +
                  std::to_string(track) + R"(, "waypoints": ["W0", "W1"],
                "playerSpawnPoints": ["P0", "P1"], "opponentSpawnPoints": ["O0", "O1"]}]},
            {"name": "Spawner", "components": [
                {"type": "PlayerManager", "player": "Racer", "current_player": )" +
                  std::to_string(grade) + R"(},
                {"type": "OpponentManager", "opponents": ["Group"]}]}]})");
        stepFrames(1);
    }
    // A member and not a local of SetUp(), because the engine's content directory points at its
    // root for the whole test.
    test::TempContent content;
};

TEST_F(TrackSpawnerTest, PlacesThePlayerAndTheOpponentsOnTheTrack) {
    loadTracks(1, 3);
    SceneObject* player = engine->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), Vec3(5, 0, 7));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3f);
    // W1 has two checkpoints and W0 only one, so the count also tells which track was taken.
    EXPECT_EQ(player->getComponent<DirectionController>()->waypoints.size(), 2u);
    // Grade 3 replaces the template's 160 and 30 with 200 and 35.
    EXPECT_EQ(player->getComponent<KinematicVehicle>()->forwardSpeedLimit(), 200);
    EXPECT_EQ(player->getComponent<KinematicVehicle>()->maxSteerAngle, 35);

    SceneObject* group = engine->findWithTag("Enemy");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->childCount(), 2u);
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(group->child(k).transform().position(), object("O1").child(k).transform().position());
    const auto* driver = group->child(0).getComponent<OpponentController>();
    EXPECT_EQ(driver->waypoint_container.get(), &object("W1"));
    EXPECT_EQ(driver->waypoints.size(), 2u) << "the driver reads the track's checkpoints";
    EXPECT_EQ(group->child(1).getComponent<CentreLineDriver>()->waypoint_container.get(), &object("W1"));
}

TEST_F(TrackSpawnerTest, AnUnknownGradeKeepsTheTemplatesHandling) {
    // Grade 0 is unknown to gradeFor(), so nothing overrides the values of the template.
    loadTracks(1, 0);
    SceneObject* player = engine->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getComponent<KinematicVehicle>()->forwardSpeedLimit(), 160);
    EXPECT_EQ(player->getComponent<KinematicVehicle>()->maxSteerAngle, 30);
}

TEST_F(TrackSpawnerTest, ATrackWithoutItsPointsSpawnsNoPlayer) {
    loadTracks(6, 1);
    EXPECT_EQ(engine->findWithTag("Player"), nullptr);
    EXPECT_TRUE(log->contains("track 6 has no player spawn point"));
    EXPECT_TRUE(log->contains("track 6 has no opponent spawn point"));
    SceneObject* group = engine->findWithTag("Enemy");
    ASSERT_NE(group, nullptr) << "the group is still created, at its template's place";
    EXPECT_TRUE(log->contains("no spawn slot 0 for Opponent 0"));
}

}  // namespace
}  // namespace ks
