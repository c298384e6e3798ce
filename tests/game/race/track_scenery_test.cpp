// TrackScenery: the dressing of a built circuit keeps off the road, puts its barriers on the
// outside of the bends and comes out the same every time the track is built.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/scenery.h"
#include "game/race/track_builder.h"
#include "game/race/track_scenery.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A square of 300 m sides driven anticlockwise seen from above: four left-hand bends.
const char* kSquare = R"({"name": "Square", "width": 12, "points": [[0,0,0],[300,0,0],[300,0,300],[0,0,300]]})";
// A hilly, wavy loop.
const char* kHills = R"({"name": "Hills", "width": 10,
    "points": [[0,0,0],[200,8,-40],[380,2,60],[420,-6,260],[220,4,380],[40,10,300],[-60,0,140]]})";

class TrackSceneryTest : public EngineFixture {
protected:
    TrackScenery& dress(const char* description) {
        TrackDescription d;
        std::string error;
        EXPECT_TRUE(parseTrackDescription(nlohmann::json::parse(description), d, error)) << error;
        SceneObject& track = engine->createObject("Track");
        builder = track.addComponent<TrackBuilder>();
        EXPECT_TRUE(builder->build(d));
        SceneObject& holder = engine->createObject("Scenery", &track);
        auto* scenery = holder.addComponent<TrackScenery>();
        stepFrames(1);
        return *scenery;
    }
    std::vector<const MeshData*> meshes(const TrackScenery& scenery) const {
        std::vector<const MeshData*> out;
        for (SceneObject* stretch : scenery.stretches())
            if (auto* renderer = stretch->getComponent<MeshRenderer>(); renderer && renderer->mesh())
                out.push_back(renderer->mesh().get());
        return out;
    }
    TrackBuilder* builder = nullptr;
};

TEST_F(TrackSceneryTest, NothingStandsOnTheRoadBelowTheGantryBeam) {
    for (const char* description : {kSquare, kHills}) {
        recreate(testConfig());
        TrackScenery& scenery = dress(description);
        ASSERT_TRUE(scenery.built());
        const CentreLine& line = builder->centreLine();
        const float half = builder->trackDescription().width * 0.5f;
        int onRoad = 0, props = 0;
        for (const MeshData* mesh : meshes(scenery)) {
            for (const Vec3& p : mesh->positions) {
                ++props;
                const CentreLineSample& s = line.samples()[static_cast<size_t>(line.nearest(p))];
                const Vec3 d = p - s.position;
                if (std::hypot(d.x, d.z) < half + 0.5f && p.y < s.position.y + 5.5f) ++onRoad;
            }
        }
        EXPECT_GT(props, 0) << builder->trackDescription().name;
        EXPECT_EQ(onRoad, 0) << builder->trackDescription().name << ": corners of props on the road";
    }
}

TEST_F(TrackSceneryTest, BarriersStandOnTheOutsideOfTheBends) {
    TrackScenery& scenery = dress(kSquare);
    const Color barrierRed = meshgen::barrier(4).colors.front();
    const CentreLine& line = builder->centreLine();
    int inside = 0, outside = 0;
    for (const MeshData* mesh : meshes(scenery)) {
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            const Vec3& p = mesh->positions[i];
            if (!(mesh->colors[i] == barrierRed) || p.y > 1.5f) continue;
            const CentreLineSample& s = line.samples()[static_cast<size_t>(line.nearest(p))];
            const float lateral = glm::dot(p - s.position, glm::normalize(glm::cross(kUp, s.tangent)));
            // Every bend of the square turns left, so its outside is on the right.
            (lateral > 0 ? outside : inside) += 1;
        }
    }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(inside, 0);
}

TEST_F(TrackSceneryTest, TheSameTrackIsDressedTheSameEachTime) {
    std::vector<std::vector<Vec3>> first;
    for (const MeshData* mesh : meshes(dress(kHills))) first.push_back(mesh->positions);
    recreate(testConfig());
    std::vector<std::vector<Vec3>> second;
    for (const MeshData* mesh : meshes(dress(kHills))) second.push_back(mesh->positions);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(TrackSceneryGround, HeightFollowsTheTerrainGridBetweenItsCorners) {
    // Two cells of 10 m rising 1 m per metre along x: the height between corners is linear.
    MeshData grid;
    for (int z = 0; z <= 1; ++z)
        for (int x = 0; x <= 2; ++x) grid.positions.push_back(Vec3(x * 10.f, x * 10.f, z * 10.f));
    const std::pair<Vec2, float> cases[] = {
        {{0, 0}, 0}, {{5, 5}, 5}, {{12.5f, 2}, 12.5f}, {{19, 9}, 19}, {{-40, 3}, 0}, {{60, 3}, 20},  // off the grid: its edge
    };
    for (const auto& [at, height] : cases)
        EXPECT_NEAR(TrackScenery::groundHeight(grid, at.x, at.y), height, 1e-3f) << at.x << ", " << at.y;
    EXPECT_EQ(TrackScenery::groundHeight(MeshData{}, 1, 1), 0) << "no terrain, no height";
}

}  // namespace
}  // namespace ks::test
