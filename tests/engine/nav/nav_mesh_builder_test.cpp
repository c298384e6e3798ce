// Baking: what comes out of the builder for good and bad geometry, paths on the result, and the
// memory and file caches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_file.h"
#include "engine/nav/navigation.h"
#include "tests/engine/nav/nav_test_scene.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

NavMeshSettings fastSettings() {
    NavMeshSettings s;
    s.tileSize = 64;
    return s;
}

NavGeometry groundGeometry(float size = 40) {
    NavGeometry geometry;
    // The same size gives the same triangles on each call, which the cache tests rely on to get a
    // hit.
    geometry.addMesh(test::flatGround(size, 8), Mat4(1.0f), true);
    return geometry;
}

// A wall across the middle of a 40 m ground, leaving a gap at +x.
void addWall(NavGeometry& geometry, bool walkable) {
    const float x0 = -20, x1 = 10, z0 = -0.5f, z1 = 0.5f, top = 3;
    const Vec3 corners[8] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1},
                             {x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}};
    // Corners 0 to 3 are the bottom ring and 4 to 7 the top one in the same order. Every face is
    // wound so that its normal points outward; the top {4, 7, 6, 5} therefore faces up, which a
    // walkable surface needs.
    const int faces[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : faces) {
        geometry.addTriangle(corners[f[0]], corners[f[1]], corners[f[2]], walkable);
        geometry.addTriangle(corners[f[0]], corners[f[2]], corners[f[3]], walkable);
    }
}

TEST(NavMeshBuilder, FlatGroundBakesIntoAWalkableMesh) {
    LogCapture log;
    NavBakeStatistics stats;
    NavMeshPtr mesh = NavMeshBuilder::build(groundGeometry(), fastSettings(), 0, &stats);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_EQ(stats.tilesBuilt, mesh->tileCount());
    EXPECT_GT(mesh->tileCount(), 1) << "40 m at 64 cells of 0.3 m needs several tiles";

    // The query point hovers 1 m above the ground, so x and z must come back unchanged and only
    // the height snaps to the mesh.
    auto onMesh = mesh->nearestPoint(Vec3(3, 1, -4));
    ASSERT_TRUE(onMesh);
    EXPECT_NEAR(onMesh->x, 3, 0.01f);
    EXPECT_NEAR(onMesh->y, 0, 0.25f);
    EXPECT_NEAR(onMesh->z, -4, 0.01f);
    // The agent radius is kept off the open edge.
    EXPECT_FALSE(mesh->nearestPoint(Vec3(19.9f, 0, 0), 0.2f));

    NavPath path = mesh->findPath(Vec3(-15, 0, -15), Vec3(15, 0, 15));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.length(), glm::distance(Vec3(-15, 0, -15), Vec3(15, 0, 15)), 0.5f);
}

TEST(NavMeshBuilder, PathsGoAroundObstacles) {
    // The 3 m high top must stay cut off from the ground even when its triangles count as
    // walkable, so both kinds of wall lead to the same detour.
    for (bool wallWalkable : {false, true}) {
        SCOPED_TRACE(wallWalkable ? "walkable wall top, too high to climb" : "blocking wall");
        NavGeometry geometry = groundGeometry();
        addWall(geometry, wallWalkable);
        NavMeshPtr mesh = NavMeshBuilder::build(geometry, fastSettings());
        ASSERT_TRUE(mesh);
        const Vec3 from(-10, 0, -8), to(-10, 0, 8);
        NavPath path = mesh->findPath(from, to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // Round the wall's end at x = 10: about 2 * sqrt(20^2 + 8^2).
        EXPECT_GT(path.length(), 40.0f);
        // The straight line would be 16 m, so a length over 40 rules out going through. The height
        // test lets a corner on the wall's top at y = 3 pass and rejects those inside its body.
        for (const Vec3& corner : path.corners)
            EXPECT_FALSE(corner.x < 10 && std::abs(corner.z) < 0.5f && corner.y < 2.5f) << corner.x << "," << corner.z;
    }
}

struct NoMeshCase {
    const char* name;
    void (*fill)(NavGeometry&);
    const char* warning;
};

TEST(NavMeshBuilder, GeometryWithoutWalkableAreaYieldsNoMesh) {
    const NoMeshCase cases[] = {
        {"empty input", [](NavGeometry&) {}, "nothing to bake"},
        {"only blocking triangles",
         [](NavGeometry& g) { g.addMesh(test::flatGround(20, 2), Mat4(1.0f), false); },
         "no walkable area"},
        {"a 70 degree slope",
         [](NavGeometry& g) {
             // 20 * tan(70 degrees) is about 55 m of rise over a 20 m run. The triangles are wound
             // to face up, so steepness alone rules them out.
             const float rise = 20 * std::tan(glm::radians(70.0f));
             g.addTriangle({-10, 0, 0}, {-10, rise, 20}, {10, rise, 20}, true);
             g.addTriangle({-10, 0, 0}, {10, rise, 20}, {10, 0, 0}, true);
         },
         "no walkable area"},
        {"ground facing down",
         [](NavGeometry& g) {
             // Wound the other way round from walkable ground, so the normals point down even
             // though the triangles are flagged walkable.
             g.addTriangle({-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, true);
             g.addTriangle({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, true);
         },
         "no walkable area"},
        {"a ledge narrower than the agent",
         [](NavGeometry& g) { g.addMesh(test::flatGround(0.6f, 1), Mat4(1.0f), true); },
         "no walkable area"},
    };
    for (const NoMeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, since several expect the same text and an earlier case's
        // message must not satisfy a later one.
        LogCapture log;
        NavGeometry geometry;
        c.fill(geometry);
        EXPECT_FALSE(NavMeshBuilder::build(geometry, fastSettings()));
        EXPECT_TRUE(log.contains(c.warning));
    }
}

TEST(NavMeshBuilder, BrokenMeshIndicesAreSkippedWithAWarning) {
    LogCapture log;
    MeshData mesh = test::flatGround(20, 2);
    // flatGround(20, 2) yields 8 triangles, so this ninth one, whose index 999 is beyond the
    // vertices, is the one that must be dropped.
    mesh.indices.insert(mesh.indices.end(), {0, 1, 999});
    NavGeometry geometry;
    geometry.addMesh(mesh, Mat4(1.0f), true);
    EXPECT_EQ(geometry.triangleCount(), 8u);
    EXPECT_TRUE(log.contains("skipped 1 triangles"));
    EXPECT_TRUE(NavMeshBuilder::build(geometry, fastSettings()));
}

TEST(NavMeshBuilder, UnreachablePointsGivePartialPaths) {
    NavGeometry geometry;
    geometry.addMesh(test::flatGround(20, 4, 0, 0, 0), Mat4(1.0f), true);
    geometry.addMesh(test::flatGround(20, 4, 0, 40, 0), Mat4(1.0f), true);
    NavMeshPtr mesh = NavMeshBuilder::build(geometry, fastSettings());
    ASSERT_TRUE(mesh);
    NavPath toIsland = mesh->findPath(Vec3(0, 0, 0), Vec3(40, 0, 0));
    EXPECT_EQ(toIsland.status, NavPathStatus::Partial);
    ASSERT_FALSE(toIsland.corners.empty());
    EXPECT_NEAR(toIsland.corners.back().x, 10 - 0.5f, 0.5f) << "ends at the near island's edge";

    NavPath offMesh = mesh->findPath(Vec3(0, 0, 0), Vec3(0, 0, 30));
    EXPECT_EQ(offMesh.status, NavPathStatus::Partial);
    // A goal 20 m off the edge still gives a path to the nearest point, while one 5000 m away
    // gives none.
    NavPath nowhere = mesh->findPath(Vec3(0, 0, 0), Vec3(5000, 0, 0));
    EXPECT_EQ(nowhere.status, NavPathStatus::Invalid);
    // A path also needs a start near the mesh, and 50 m above the ground is too far.
    NavPath fromNowhere = mesh->findPath(Vec3(0, 50, 0), Vec3(1, 0, 1));
    EXPECT_EQ(fromNowhere.status, NavPathStatus::Invalid);
}

class NavigationCache : public test::EngineFixture {};

TEST_F(NavigationCache, SameGeometryAndSettingsAreBakedOnce) {
    Navigation& navigation = engine->service<Navigation>();
    // Starts as true so that the first bake has to write false for the check to pass.
    bool cached = true;
    NavMeshPtr first = navigation.bake(groundGeometry(), fastSettings(), &cached);
    ASSERT_TRUE(first);
    EXPECT_FALSE(cached);
    NavMeshPtr second = navigation.bake(groundGeometry(), fastSettings(), &cached);
    EXPECT_TRUE(cached);
    EXPECT_EQ(first, second);

    // Settings and geometry both decide whether a cached mesh fits, so changing either one alone
    // must miss.
    NavMeshSettings wider = fastSettings();
    wider.agentRadius = 1.0f;
    EXPECT_NE(navigation.bake(groundGeometry(), wider, &cached), first);
    EXPECT_FALSE(cached);
    EXPECT_NE(navigation.bake(groundGeometry(30), fastSettings(), &cached), first);
    EXPECT_FALSE(cached);
}

TEST_F(NavigationCache, CacheFilesSurviveTheEngineAndDamageIsIgnored) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ks_nav_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine->service<Navigation>().setCacheDirectory(folder);
    NavMeshPtr baked = engine->service<Navigation>().bake(groundGeometry(), fastSettings());
    ASSERT_TRUE(baked);
    engine->service<Navigation>().finishCacheWrites();
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const auto file = std::filesystem::directory_iterator(folder)->path();

    // A new engine starts with an empty memory cache, so a hit below can come only from the file.
    // The folder has to be set again for it.
    recreate(test::testConfig());
    engine->service<Navigation>().setCacheDirectory(folder);
    bool cached = false;
    NavMeshPtr loaded = engine->service<Navigation>().bake(groundGeometry(), fastSettings(), &cached);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(cached);
    EXPECT_EQ(loaded->polygonCount(), baked->polygonCount());
    EXPECT_EQ(loaded->findPath(Vec3(-15, 0, -15), Vec3(15, 0, 15)).status, NavPathStatus::Complete);

    {
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        // Nine bytes written from 10 before the end keep the file's length, so the damage shows in
        // the content alone and the checksum has to find it.
        damage.seekp(-10, std::ios::end);
        damage.write("garbage!!", 9);
    }
    recreate(test::testConfig());
    engine->service<Navigation>().setCacheDirectory(folder);
    LogCapture capture;
    NavMeshPtr rebaked = engine->service<Navigation>().bake(groundGeometry(), fastSettings(), &cached);
    EXPECT_TRUE(rebaked);
    EXPECT_FALSE(cached);
    EXPECT_TRUE(capture.contains("checksum mismatch"));
    // The rewritten file must be complete before the next engine looks for it.
    engine->service<Navigation>().finishCacheWrites();
    recreate(test::testConfig());
    engine->service<Navigation>().setCacheDirectory(folder);
    engine->service<Navigation>().bake(groundGeometry(), fastSettings(), &cached);
    EXPECT_TRUE(cached) << "the damaged file was replaced";
    // With an error_code, remove_all() reports a failure instead of throwing, so a cleanup problem
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST_F(NavigationCache, CacheFilesGoBesideTheSettingsFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("ks_nav_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EngineConfig config = test::testConfig();
    // No setCacheDirectory() here: the cache folder follows from where storeFile lies.
    config.storeFile = folder / "settings.db";
    recreate(config);
    ASSERT_TRUE(engine->service<Navigation>().bake(groundGeometry(), fastSettings()));
    engine->service<Navigation>().finishCacheWrites();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "navmesh-cache"), {}), 1);
    // Replaces the engine that uses the folder before the folder is deleted.
    recreate(test::testConfig());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace ks
