// Agents on a baked mesh: reaching destinations (also round walls and with a stopping
// distance), unreachable goals, warp, stop and resume, and handing the object to a body.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/navigation.h"
#include "tests/engine/nav/nav_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// Compares x and z only, because goals may lie above the ground: a goal at y = 2 reached on the
// ground at y = 0 counts as distance 0.
float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

class NavMeshAgentTest : public test::EngineFixture {
protected:
    // A 40 m ground, its surface and one agent at (-15, 0, -15); the bake runs on the first frame.
    NavMeshAgent& world() {
        // Sources a test adds before calling world() are part of this first bake; ones added later
        // need a bake() of their own.
        test::addGround(*engine);
        surface = &test::addSurface(*engine);
        NavMeshAgent& agent = test::addAgent(*engine, "Rider", Vec3(-15, 0, -15));
        stepFrames(1);
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(surface->navMesh());
        return agent;
    }
    Vec3 position(NavMeshAgent& agent) { return agent.transform().position(); }
    // Set by world(), so it stays null in tests that build their own scene.
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAndStops) {
    NavMeshAgent& agent = world();
    // Like the centre of a trigger volume: above the ground, reached on the ground below it.
    const Vec3 goal(12, 2, 10);
    ASSERT_TRUE(agent.setDestination(goal));
    stepFrames(1);
    EXPECT_TRUE(agent.hasPath());
    // From (-15, 0, -15) to (12, 2, 10) is sqrt(27^2 + 2^2 + 25^2), about 36.9 m. That takes some
    // 10.5 s at 3.5 m/s, so the 17 s stepped below are ample.
    EXPECT_NEAR(agent.remainingDistance(), glm::distance(Vec3(-15, 0, -15), goal), 1.0f);
    stepSeconds(2);
    EXPECT_GT(glm::length(agent.velocity()), 3.0f) << "cruising near its speed of 3.5";
    EXPECT_LE(glm::length(agent.velocity()), agent.speed + 0.01f);
    stepSeconds(15);
    EXPECT_LT(flatDistance(position(agent), goal), 0.2f);
    EXPECT_NEAR(position(agent).y, 0, 0.3f) << "stands on the surface";
    EXPECT_LT(agent.remainingDistance(), 0.2f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
}

TEST_F(NavMeshAgentTest, WalksRoundAWallAndFacesItsWay) {
    // The box spans x from -20 to 10 and z from -0.5 to 0.5, which leaves only the strip from x =
    // 10 to 20 open on the 40 m ground. It has to exist before world() bakes.
    test::addBoxSource(*engine, "Wall", Vec3(-5, 1.5f, 0), Vec3(30, 3, 1), false);
    NavMeshAgent& agent = world();
    agent.speed = 6;
    const Vec3 goal(-15, 0, 15);
    ASSERT_TRUE(agent.setDestination(goal));
    float furthestEast = -100;
    bool facedTravel = true;
    for (int i = 0; i < 60 * 20; ++i) {
        stepFrames(1);
        const Vec3 p = position(agent);
        furthestEast = std::max(furthestEast, p.x);
        // The bound at x = 10.4 lies just past the wall's end at 10, and half the radius is added
        // to the wall's half thickness of 0.5, so cutting in close to the face fails as well.
        EXPECT_FALSE(p.x < 10.4f && std::abs(p.z) < 0.5f + agent.radius * 0.5f) << "inside the wall at " << p.x << "," << p.z;
        const Vec3 v = agent.velocity();
        // Facing is sampled every 30th step and only above 4 m/s, since a velocity near zero has
        // no direction to normalize. A dot product over 0.7 means within about 45 degrees of the
        // travel direction.
        if (glm::length(v) > 4 && i % 30 == 0)
            facedTravel = facedTravel && glm::dot(agent.transform().forward(), glm::normalize(v)) > 0.7f;
    }
    EXPECT_GT(furthestEast, 10.0f) << "went round the wall's end";
    EXPECT_LT(flatDistance(position(agent), goal), 0.3f);
    EXPECT_TRUE(facedTravel);
}

TEST_F(NavMeshAgentTest, TheSameGoalSentEveryStepStillArrives) {
    test::addBoxSource(*engine, "Wall", Vec3(-5, 1.5f, 0), Vec3(30, 3, 1), false);
    NavMeshAgent& agent = world();
    const Vec3 goal(-15, 0, 15);
    for (int i = 0; i < 60 * 25; ++i) {
        // Sending the goal again each step must not restart the agent from standstill or throw its
        // path away, or it would never get round the wall.
        agent.setDestination(goal);
        stepFrames(1);
    }
    EXPECT_LT(flatDistance(position(agent), goal), 0.3f);
}

TEST_F(NavMeshAgentTest, FollowsTheSurfaceUpASlope) {
    // A 40 m plane tilted 12 degrees about x: rising 0.21 m per metre towards +z.
    SceneObject& hill = engine->createObject("Hill");
    hill.transform().setRotation(quatFromEuler(Vec3(-12, 0, 0)));
    hill.addComponent<NavMeshSource>()->setMesh(std::make_shared<MeshData>(test::flatGround(40, 20)));
    test::addSurface(*engine);
    // Height gained per metre of z: tan(12 degrees) is about 0.213, so z = -15 lies at y = -3.19
    // and z = 15 at y = 3.19.
    const float rise = std::tan(glm::radians(12.0f));
    NavMeshAgent& agent = test::addAgent(*engine, "Rider", Vec3(0, -15 * rise, -15));
    agent.speed = 5;
    stepFrames(1);
    ASSERT_TRUE(agent.setDestination(Vec3(0, 15 * rise, 15)));
    for (int i = 0; i < 8; ++i) {
        stepSeconds(1);
        const Vec3 p = position(agent);
        EXPECT_NEAR(p.y, p.z * rise, 0.25f) << "at z = " << p.z;
    }
    stepSeconds(2);
    EXPECT_LT(flatDistance(position(agent), Vec3(0, 0, 15)), 0.3f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceHaltsShortOfTheGoal) {
    NavMeshAgent& agent = world();
    agent.stoppingDistance = 4;
    // Strong braking keeps the halt near the 4 m ring: from 3.5 m/s at 50 m/s^2 it takes 3.5^2 /
    // 100, about 0.12 m.
    agent.acceleration = 50;
    const Vec3 goal(15, 0, -15);
    agent.setDestination(goal);
    stepSeconds(15);
    const float left = flatDistance(position(agent), goal);
    EXPECT_GT(left, 3.0f);
    EXPECT_LT(left, 4.5f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationsEndAtTheNearestPoint) {
    // A second ground 20 m east of the first one's edge: an island the agent cannot get to.
    test::addBoxSource(*engine, "Island", Vec3(50, -0.5f, 0), Vec3(20, 1, 20));
    NavMeshAgent& agent = world();

    // A goal on ground the agent cannot get to is still accepted; pathStatus() is what tells that
    // the path stops short.
    ASSERT_TRUE(agent.setDestination(Vec3(50, 0, 0)));
    stepSeconds(20);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_NEAR(position(agent).x, 20 - agent.radius, 0.6f) << "waits at the edge closest to the island";
    EXPECT_LT(std::abs(position(agent).z), 1.0f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);

    // Above the ground but far off the mesh: the nearest point below is used.
    ASSERT_TRUE(agent.setDestination(Vec3(0, 30, 0)));
    stepSeconds(15);
    EXPECT_LT(flatDistance(position(agent), Vec3(0, 0, 0)), 0.3f);
    // Standing right below the goal is still Partial, because the goal itself was 30 m off the
    // mesh.
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);

    // Nowhere near any mesh: refused with a warning, the agent stays put.
    const Vec3 before = position(agent);
    EXPECT_FALSE(agent.setDestination(Vec3(5000, 0, 5000)));
    EXPECT_TRUE(log->contains("nowhere near the navigation mesh"));
    const size_t warnings = log->warnings().size();
    for (int i = 0; i < 10; ++i) agent.setDestination(Vec3(5000, 0, 5000));
    EXPECT_EQ(log->warnings().size(), warnings) << "a script re-sending the goal is warned once";
    stepSeconds(1);
    EXPECT_LT(glm::distance(position(agent), before), 0.05f);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, AFarGoalBeyondOnePlanningStretchIsReached) {
    // A 2 km road in 4.8 m tiles: a path of over 400 polygons, more than the crowd plans at once.
    test::addBoxSource(*engine, "Road", Vec3(1000, -0.5f, 0), Vec3(2000, 1, 6));
    NavMeshSurface& road = test::addSurface(*engine);
    // Tile size is in cells: 16 cells of 0.3 m make 4.8 m, so the 2000 m road needs about 417
    // tiles. It must be set before the first frame, which runs the bake.
    road.tileSize = 16;
    NavMeshAgent& agent = test::addAgent(*engine, "Rider", Vec3(2, 0, 0));
    agent.speed = 100;
    agent.acceleration = 60;
    stepFrames(1);
    ASSERT_TRUE(road.navMesh());
    ASSERT_GT(road.navMesh()->polygonCount(), 300);
    ASSERT_TRUE(agent.setDestination(Vec3(1995, 0, 0)));
    // At 60 m/s^2 the agent reaches 100 m/s after about 1.7 s, so sampling starts at full speed.
    // The 12 s sampled end near x = 1420, well before the last 83 m in which it has to brake for
    // the goal.
    stepSeconds(3);
    float slowest = 1000;
    for (int i = 0; i < 24; ++i) {
        stepSeconds(0.5);
        slowest = std::min(slowest, glm::length(agent.velocity()));
        // The distance covers the whole road to the goal, not just the leg planned so far.
        EXPECT_NEAR(agent.remainingDistance(), 1995 - position(agent).x, 2.0f);
    }
    EXPECT_GT(slowest, 95.0f) << "no braking where one leg of the path hands over to the next";
    stepSeconds(20);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(flatDistance(position(agent), Vec3(1995, 0, 0)), 0.3f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    NavMeshAgent& agent = world();
    const Vec3 goal(15, 0, 15);
    agent.setDestination(goal);
    stepSeconds(1);
    ASSERT_TRUE(agent.warp(Vec3(10, 0, 10)));
    // No frame has run since the warp, so the transform must have been written by warp() itself.
    EXPECT_LT(flatDistance(position(agent), Vec3(10, 0, 10)), 0.01f);
    stepFrames(1);
    EXPECT_LT(flatDistance(position(agent), Vec3(10, 0, 10)), 0.2f) << "no slide back to the old place";
    // About 7 m remain from (10, 10) to (15, 15), some 2 s at 3.5 m/s, while the 42 m from the
    // start would not fit in the time.
    stepSeconds(4);
    EXPECT_LT(flatDistance(position(agent), goal), 0.2f);

    const Vec3 before = position(agent);
    EXPECT_FALSE(agent.warp(Vec3(300, 0, 0)));
    EXPECT_TRUE(log->contains("cannot warp"));
    EXPECT_EQ(position(agent), before);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentAndResumeContinues) {
    NavMeshAgent& agent = world();
    const Vec3 goal(15, 0, 15);
    agent.setDestination(goal);
    stepSeconds(2);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    stepSeconds(1);  // brakes at 8 m/s^2 from 3.5 m/s
    // Taken once braking is over (3.5 / 8 is about 0.44 s), so that the distance still covered
    // after stop() is not counted as drift.
    const Vec3 held = position(agent);
    stepSeconds(2);
    EXPECT_LT(glm::distance(position(agent), held), 0.01f);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    // Stopping keeps the path, which is why resume() needs no new setDestination().
    EXPECT_TRUE(agent.hasPath());
    agent.resume();
    stepSeconds(15);
    EXPECT_LT(flatDistance(position(agent), goal), 0.2f);
}

TEST_F(NavMeshAgentTest, SpeedZeroHoldsAndAFastAgentBrakesInTime) {
    NavMeshAgent& agent = world();
    agent.speed = 0;
    agent.setDestination(Vec3(15, 0, 15));
    stepSeconds(2);
    EXPECT_LT(flatDistance(position(agent), Vec3(-15, 0, -15)), 0.01f);
    // The new speed applies to the destination already set. Braking from 8 m/s at 8 m/s^2 takes
    // 8^2 / 16 = 4 m, so slowing must start that far ahead of the goal.
    agent.speed = 8;
    stepSeconds(8);
    EXPECT_LT(flatDistance(position(agent), Vec3(15, 0, 15)), 0.1f) << "braked in time, no overshoot";
}

TEST_F(NavMeshAgentTest, ObjectIsLeftToOthersWhenDisabledOrNotUpdating) {
    NavMeshAgent& agent = world();
    agent.setDestination(Vec3(15, 0, -15));
    stepSeconds(1);

    agent.updatePosition = false;
    const Vec3 heldByBody = position(agent);
    stepSeconds(1);
    EXPECT_EQ(position(agent), heldByBody) << "the agent no longer moves the object";
    // A body pushing the object a little: the agent's own position follows it.
    agent.transform().setPosition(heldByBody + Vec3(0.5f, 0, 0));
    // nextPosition() is the agent's own place, read apart from the object's transform, which the
    // agent is not writing at this point.
    stepFrames(1);
    EXPECT_LT(flatDistance(agent.nextPosition(), heldByBody + Vec3(0.5f, 0, 0)), 0.2f);

    // Position updates are switched back on first, so that being disabled is the one thing keeping
    // the agent off the object.
    agent.updatePosition = true;
    agent.setEnabled(false);
    const Vec3 whileDisabled(0, 0, 5);
    agent.transform().setPosition(whileDisabled);
    stepSeconds(1);
    EXPECT_EQ(position(agent), whileDisabled);
    EXPECT_FALSE(agent.isOnNavMesh());

    agent.setEnabled(true);
    stepSeconds(15);
    EXPECT_LT(flatDistance(position(agent), Vec3(15, 0, -15)), 0.2f) << "goes on from where it was put";
}

TEST_F(NavMeshAgentTest, ATeleportOfTheObjectMovesTheAgent) {
    NavMeshAgent& agent = world();
    agent.setDestination(Vec3(15, 0, 15));
    stepSeconds(1);
    agent.transform().setPosition(Vec3(14, 0, -14));
    // One frame has to adopt the new transform; writing the agent's old position back would undo
    // the teleport.
    stepFrames(1);
    EXPECT_LT(flatDistance(position(agent), Vec3(14, 0, -14)), 0.2f);
    stepSeconds(12);
    EXPECT_LT(flatDistance(position(agent), Vec3(15, 0, 15)), 0.2f);
}

TEST_F(NavMeshAgentTest, DestinationSetBeforeTheBakeIsCarriedOut) {
    test::addGround(*engine);
    NavMeshSurface& later = test::addSurface(*engine);
    later.bakeOnStart = false;
    NavMeshAgent& agent = test::addAgent(*engine, "Rider", Vec3(-15, 0, -15));
    // True although there is no mesh yet: the goal is stored and waits for a bake.
    EXPECT_TRUE(agent.setDestination(Vec3(5, 0, 5)));
    stepSeconds(1);
    EXPECT_EQ(position(agent), Vec3(-15, 0, -15));
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(later.bake());
    stepSeconds(12);
    EXPECT_LT(flatDistance(position(agent), Vec3(5, 0, 5)), 0.2f);
}

TEST_F(NavMeshAgentTest, ARebakeMidWayKeepsAgentsGoingAndDestroyedOnesAreDropped) {
    NavMeshAgent& agent = world();
    NavMeshAgent& doomed = test::addAgent(*engine, "Doomed", Vec3(15, 0, -15));
    const Vec3 goal(-15, 0, 15);
    agent.setDestination(goal);
    doomed.setDestination(Vec3(15, 0, 15));
    // After 2 s at no more than 3.5 m/s the agent is still at about z = -8 or lower, so the new
    // wall at z = 0 lies ahead of it.
    stepSeconds(2);
    engine->destroy(doomed.object());
    // A wall appears across the way; the new mesh replaces the old one under the agent.
    test::addBoxSource(*engine, "Wall", Vec3(-5, 1.5f, 0), Vec3(30, 3, 1), false);
    NavMeshPtr before = surface->navMesh();
    ASSERT_TRUE(surface->bake());
    EXPECT_NE(surface->navMesh(), before);
    for (int i = 0; i < 60 * 20; ++i) {
        stepFrames(1);
        const Vec3 p = position(agent);
        ASSERT_FALSE(p.x < 10 && std::abs(p.z) < 0.5f) << "through the new wall at " << p.x << "," << p.z;
    }
    EXPECT_LT(flatDistance(position(agent), goal), 0.3f);
    EXPECT_EQ(engine->service<Navigation>().activeAgentCount(), 1);
}

TEST_F(NavMeshAgentTest, ManyAgentsAllArriveWithoutOverlapping) {
    NavMeshAgent& first = world();
    std::vector<NavMeshAgent*> agents{&first};
    for (int i = 1; i < 8; ++i) agents.push_back(&test::addAgent(*engine, "Rider" + std::to_string(i), Vec3(-15 + 2.0f * i, 0, -15)));
    // Start and goal rows keep the same order and the same 2 m spacing, each goal 8 m east of its
    // start: agent 0 goes from x = -15 to -7, agent 7 from -1 to 7.
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination(Vec3(-7 + 2.0f * i, 0, 15));
    stepSeconds(20);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(flatDistance(position(*agents[i]), Vec3(-7 + 2.0f * i, 0, 15)), 0.5f) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_GT(flatDistance(position(*agents[i]), position(*agents[j])), 0.8f);
    }
}

class NavMeshSurfaceTest : public test::EngineFixture {};

TEST_F(NavMeshSurfaceTest, BakeWithoutSourcesLogsAndLeavesNoMesh) {
    NavMeshSurface& surface = test::addSurface(*engine);
    NavMeshAgent& agent = test::addAgent(*engine, "Rider", Vec3(0, 0, 0));
    stepFrames(1);
    EXPECT_FALSE(surface.navMesh());
    EXPECT_FALSE(engine->service<Navigation>().activeMesh());
    EXPECT_TRUE(log->contains("nothing to bake"));
    EXPECT_TRUE(agent.setDestination(Vec3(3, 0, 3))) << "kept for a later mesh";
    stepSeconds(1);
    EXPECT_EQ(agent.transform().position(), Vec3(0, 0, 0));
    EXPECT_FALSE(agent.hasPath());
    // Infinity keeps having no path apart from having arrived, where the distance is near 0.
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
}

TEST_F(NavMeshSurfaceTest, SourcesGiveWorldTrianglesAndOnlyLiveOnesCount) {
    SceneObject& parent = engine->createObject("Track");
    parent.transform().setPosition(Vec3(100, 5, 0));
    parent.transform().setLocalScale(Vec3(2, 1, 2));
    SceneObject& road = engine->createObject("Road", &parent);
    road.transform().setLocalPosition(Vec3(10, 0, 0));
    road.addComponent<NavMeshSource>()->setMesh(std::make_shared<MeshData>(test::flatGround(10, 1)));

    test::addBoxSource(*engine, "Hidden", Vec3(-50, 0, 0), Vec3(2, 2, 2)).setActive(false);
    test::addBoxSource(*engine, "Off", Vec3(-60, 0, 0), Vec3(2, 2, 2)).getComponent<NavMeshSource>()->setEnabled(false);
    engine->createObject("Empty").addComponent<NavMeshSource>();

    SceneObject& surfaceObject = engine->createObject("Navigation");
    auto* surface = surfaceObject.addComponent<NavMeshSurface>();
    surface->bakeOnStart = false;

    NavGeometry all = surface->collectGeometry();
    EXPECT_EQ(all.triangleCount(), 2u) << "only the road: hidden, disabled and empty sources give nothing";
    EXPECT_TRUE(log->contains("NavMeshSource on Empty: no mesh to bake"));
    Vec3 low, high;
    all.bounds(low, high);
    // Road centre at 100 + 2 * 10 = 120, its 10 m side scaled to 20 m.
    EXPECT_NEAR(low.x, 110, 1e-3f);
    EXPECT_NEAR(high.x, 130, 1e-3f);
    EXPECT_NEAR(low.y, 5, 1e-3f);
    EXPECT_NEAR(low.z, -10, 1e-3f);

    surface->childrenOnly = true;
    // The road still hangs under Track here, so a surface limited to its own children finds
    // nothing until setParent() moves it.
    EXPECT_TRUE(surface->collectGeometry().empty());
    road.setParent(&surfaceObject);
    EXPECT_EQ(surface->collectGeometry().triangleCount(), 2u);
}

TEST_F(NavMeshSurfaceTest, SceneFilesBakeAtLoadAndReloadsUseTheCache) {
    // The ground box is 1 m high and centred at y = -0.5, so its top lies at y = 0, where the
    // rider starts.
    const std::string scene = R"({"objects":[
        {"name":"Ground","position":[0,-0.5,0],
         "components":[{"type":"NavMeshSource","shape":"Box","size":[30,1,30]}]},
        {"name":"Navigation","components":[{"type":"NavMeshSurface","agentRadius":0.6,"tileSize":64}]},
        {"name":"Rider","position":[-10,0,0],"components":[{"type":"NavMeshAgent","speed":5}]}]})";
    loadScene(scene);
    stepFrames(1);
    auto* surface = engine->findComponent<NavMeshSurface>();
    ASSERT_TRUE(surface && surface->navMesh());
    EXPECT_FALSE(surface->lastBakeFromCache());
    EXPECT_FLOAT_EQ(surface->navMesh()->settings().agentRadius, 0.6f);
    auto* agent = engine->findComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->speed, 5);
    agent->setDestination(Vec3(10, 0, 0));
    stepSeconds(6);
    EXPECT_LT(flatDistance(agent->transform().position(), Vec3(10, 0, 0)), 0.2f);

    loadScene(scene);
    stepFrames(1);
    // Looked up again because the reload creates new components; the pointer from the first load
    // must not be used any more.
    surface = engine->findComponent<NavMeshSurface>();
    ASSERT_TRUE(surface && surface->navMesh());
    EXPECT_TRUE(surface->lastBakeFromCache());
}

}  // namespace
}  // namespace ks
