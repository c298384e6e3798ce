// The waypoint path follower: pace, wrap and once paths, container children, facing, clear and
// the enabled switch.
#include <gtest/gtest.h>

#include "engine/nav/waypoint_path_follower.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

class WaypointPathFollowerTest : public test::EngineFixture {
protected:
    // The rider has no path yet, so a test can set speed and loop before it calls setPath.
    WaypointPathFollower& follower(const Vec3& start = Vec3(0)) {
        SceneObject& rider = engine->createObject("Rider");
        rider.transform().setPosition(start);
        return *rider.addComponent<WaypointPathFollower>();
    }
    // A 10 m square: (0,0,0) -> (10,0,0) -> (10,0,10) -> (0,0,10).
    std::vector<Vec3> square() { return {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}; }
    Vec3 position(WaypointPathFollower& f) { return f.transform().position(); }
};

TEST_F(WaypointPathFollowerTest, AdvancesAtItsSpeedAndWrapsAfterTheLastPoint) {
    WaypointPathFollower& f = follower();
    f.speed = 5;
    f.setPath(square());
    stepSeconds(1);  // reaches point 0 at once, then 5 m towards point 1
    EXPECT_NEAR(position(f).x, 5, 1e-3f);
    EXPECT_EQ(f.currentIndex(), 1);
    stepSeconds(2);  // 15 m: past (10,0,0), 5 m up the second side
    EXPECT_NEAR(position(f).x, 10, 1e-3f);
    EXPECT_NEAR(position(f).z, 5, 1e-3f);
    EXPECT_EQ(f.currentIndex(), 2);
    // Eight seconds at 5 m/s in all, which is the square's whole 40 m perimeter.
    stepSeconds(5);  // 40 m: one whole lap, back on point 0, heading for point 1 again
    EXPECT_LT(glm::distance(position(f), Vec3(0, 0, 0)), 0.01f);
    EXPECT_EQ(f.lapCount(), 1);
    // Rounding over many small steps may leave the rider a hair short of point 0 or already on it,
    // so either index passes here. One second later only point 1 is right.
    EXPECT_TRUE(f.currentIndex() == 0 || f.currentIndex() == 1);
    stepSeconds(1);
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_TRUE(f.isRunning());
}

TEST_F(WaypointPathFollowerTest, OncePathStopsOnItsLastPoint) {
    WaypointPathFollower& f = follower();
    f.loop = false;
    f.speed = 10;
    f.setPath(square());
    // 100 m of travel for a path of three 10 m sides. A once path has no closing side, so the
    // surplus must not carry the rider past (0, 0, 10).
    stepSeconds(10);
    EXPECT_TRUE(f.finished());
    EXPECT_FALSE(f.isRunning());
    EXPECT_LT(glm::distance(position(f), Vec3(0, 0, 10)), 1e-3f);
    EXPECT_EQ(f.currentIndex(), 3);

    // start() rewinds the index but leaves the rider at (0, 0, 10). Half a second at 10 m/s then
    // covers 5 of the 10 m back to point 0.
    f.start();
    EXPECT_EQ(f.currentIndex(), 0);
    stepSeconds(0.5);
    EXPECT_FALSE(f.finished());
    EXPECT_LT(glm::distance(position(f), Vec3(0, 0, 5)), 1e-3f) << "heads back to the first point";
}

TEST_F(WaypointPathFollowerTest, FollowsTheChildrenOfAContainerAndFacesTheWay) {
    SceneObject& container = engine->createObject("Waypoints");
    const Vec3 spots[] = {{0, 0, 20}, {20, 0, 20}, {20, 5, 40}};
    for (int i = 0; i < 3; ++i) engine->createObject("P" + std::to_string(i), &container).transform().setPosition(spots[i]);
    WaypointPathFollower& f = follower(Vec3(0, 0, 0));
    f.speed = 4;
    f.setPathContainer(&container);
    stepSeconds(1);
    EXPECT_NEAR(position(f).z, 4, 1e-3f) << "travels from where it stands to the first child";
    EXPECT_GT(glm::dot(f.transform().forward(), Vec3(0, 0, 1)), 0.999f);
    // 6.5 s at 4 m/s is 26 m: 20 m to the first child, then 6 m along +X, so the rider is near (6,
    // 0, 20).
    stepSeconds(5.5f);
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_GT(glm::dot(f.transform().forward(), Vec3(1, 0, 0)), 0.999f);
    // Points are read live: moving a child moves the path.
    container.child(1).transform().setPosition(Vec3(10, 0, 20));
    // The moved child is now about 4 m ahead, one second's travel. At its old place it would still
    // be 14 m away and the index would stay 1.
    stepSeconds(1);
    EXPECT_EQ(f.currentIndex(), 2);
}

TEST_F(WaypointPathFollowerTest, TurnSpeedLimitsTheTurn) {
    WaypointPathFollower& f = follower();
    f.turnSpeed = 90;
    f.setPath({{0, 0, 0}, {10, 0, 0}});
    // The path leaves along +X, so this start facing gives a turn of 90 degrees to make.
    f.transform().setRotation(lookRotation(Vec3(0, 0, 1)));
    stepSeconds(0.5f);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(f.transform().forward(), Vec3(0, 0, 1)), -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 45, 2);
    // Only 45 of the 90 degrees allowed in this second remain, so the turn must end on the heading
    // and not swing past it.
    stepSeconds(1);
    EXPECT_GT(glm::dot(f.transform().forward(), Vec3(1, 0, 0)), 0.999f);
}

TEST_F(WaypointPathFollowerTest, ClearAndDisableLeaveTheObjectWhereItIs) {
    WaypointPathFollower& f = follower();
    f.setPath(square());
    stepSeconds(1);
    f.setEnabled(false);
    const Vec3 held = position(f);
    stepSeconds(1);
    EXPECT_EQ(position(f), held);
    f.setEnabled(true);
    stepSeconds(0.5f);
    EXPECT_NE(position(f), held) << "an enabled follower with a path moves without start()";

    f.clear();
    EXPECT_EQ(f.pointCount(), 0u);
    EXPECT_FALSE(f.isRunning());
    const Vec3 cleared = position(f);
    stepSeconds(1);
    EXPECT_EQ(position(f), cleared);

    SceneObject& container = engine->createObject("Doomed");
    engine->createObject("P0", &container).transform().setPosition(Vec3(50, 0, 0));
    f.setPathContainer(&container);
    // The follower goes through a second of updates after its container is destroyed, so this
    // covers moving without a container as well as counting its points.
    engine->destroy(container);
    stepSeconds(1);
    EXPECT_EQ(f.pointCount(), 0u) << "a destroyed container is an empty path";
}

TEST_F(WaypointPathFollowerTest, SceneFilesSetThePathAndOperationsRunByName) {
    loadScene(R"({"objects":[
        {"name":"Waypoints","children":[
            {"name":"A","position":[0,0,10]},{"name":"B","position":[10,0,10]}]},
        {"name":"Rider","components":[
            {"type":"WaypointPathFollower","speed":10,"loop":false,"waypointContainer":"Waypoints"}]}]})");
    auto* f = engine->findComponent<WaypointPathFollower>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pointCount(), 2u);
    // 10 m to A and 10 m to B take 2 s at speed 10, which leaves half a second to spare.
    stepSeconds(2.5);
    EXPECT_TRUE(f->finished());
    EXPECT_LT(glm::distance(position(*f), Vec3(10, 0, 10)), 1e-3f);
    // start makes a finished path unfinished again, which shows that the named operation really
    // ran.
    EXPECT_TRUE(f->invoke("start"));
    EXPECT_FALSE(f->finished());
    EXPECT_TRUE(f->invoke("clear"));
    EXPECT_EQ(f->pointCount(), 0u);
}

}  // namespace
}  // namespace ks
