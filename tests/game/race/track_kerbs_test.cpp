#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/track_builder.h"
#include "game/race/track_description.h"
#include "game/race/track_kerbs.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A stadium: two 200 m straights joined by half circles of the given radius.
TrackDescription stadium(float radius, const char* surface = "asphalt") {
    TrackDescription d;
    d.name = "stadium";
    d.width = 12;
    d.surface = surface;
    for (float z = -100; z < 100; z += 20) d.points.push_back({Vec3(radius, 0, z), 0});
    // Control points about 20 m apart round the bends too, so the spline keeps to the circle.
    const int arc = std::max(8, int(kPi * radius / 20));
    for (int k = 0; k < arc; ++k) {
        const float a = kPi * float(k) / float(arc);
        d.points.push_back({Vec3(radius * std::cos(a), 0, 100 + radius * std::sin(a)), 0});
    }
    for (float z = 100; z > -100; z -= 20) d.points.push_back({Vec3(-radius, 0, z), 0});
    for (int k = 0; k < arc; ++k) {
        const float a = kPi + kPi * float(k) / float(arc);
        d.points.push_back({Vec3(radius * std::cos(a), 0, -100 + radius * std::sin(a)), 0});
    }
    return d;
}

// How far a point lies beside the centre line (across it), and how far along.
struct Place {
    float across, along;
};
Place placeOf(const CentreLine& line, const Vec3& p) {
    const CentreLineSample s = line.at(line.distanceAlong(p, line.nearest(p)));
    const Vec3 flat = p - s.position;
    return {std::abs(glm::dot(Vec3(flat.x, 0, flat.z), glm::normalize(Vec3(s.right.x, 0, s.right.z)))), s.distance};
}

TEST(TrackKerbsTest, KerbsLineBothEdgesOfTheBendsAndLeaveTheStraightsBare) {
    const TrackDescription d = stadium(50);
    CentreLine line;
    line.build(d);
    const MeshData kerbs = buildKerbs(line, d.width);
    ASSERT_FALSE(kerbs.indices.empty());
    ASSERT_TRUE(kerbs.valid());
    ASSERT_EQ(kerbs.uvs.size(), kerbs.positions.size());
    const KerbShape shape;
    int insideLeft = 0, insideRight = 0;
    for (const Vec3& p : kerbs.positions) {
        const Place at = placeOf(line, p);
        // From the road's edge to the kerb's outer skirt, never on the road.
        EXPECT_GE(at.across, d.width / 2 - 0.05f);
        EXPECT_LE(at.across, d.width / 2 + shape.width + 0.1f);
        // Not along the middle of either straight (the bends start at z = +-100, 50 m away).
        EXPECT_GT(std::abs(p.z), 60.0f) << "a kerb on the straight at z " << p.z;
        if (std::abs(p.z) > 120) (p.x < 0 ? insideLeft : insideRight) += 1;
    }
    EXPECT_GT(insideLeft, 0) << "the bends' left halves have kerbs";
    EXPECT_GT(insideRight, 0) << "the bends' right halves have kerbs";
    // Blocks alternate every 4 m: one texture repeat (red, then white) per 8 m along a bend.
    float longest = 0;
    for (const Vec2& uv : kerbs.uvs) longest = std::max(longest, uv.y);
    EXPECT_GT(longest * 2 * shape.blockLength, kPi * 50 - 1) << "a kerb runs round the whole half circle";
}

TEST(TrackKerbsTest, SweepingBendsAndEmptyLinesGetNoKerbs) {
    CentreLine gentle;
    gentle.build(stadium(400));  // a 400 m radius is ridden flat out
    EXPECT_TRUE(buildKerbs(gentle, 12).indices.empty());
    CentreLine none;
    EXPECT_TRUE(buildKerbs(none, 12).indices.empty());
}

TEST_F(EngineFixture, TheTrackBuilderDrawsKerbsOnAsphaltButNotOnDirt) {
    for (const char* surface : {"asphalt", "dirt"}) {
        SCOPED_TRACE(surface);
        recreate(testConfig());
        SceneObject& track = engine->createObject("Track");
        auto* builder = track.addComponent<TrackBuilder>();
        ASSERT_TRUE(builder->build(stadium(50, surface)));
        const SceneObject* kerbs = track.findChild("Kerbs");
        if (std::string(surface) == "dirt") {
            EXPECT_EQ(kerbs, nullptr);
            continue;
        }
        ASSERT_TRUE(kerbs);
        ASSERT_GT(kerbs->childCount(), 0u) << "drawn in tiles";
        const MeshRenderer* tile = kerbs->child(0).getComponent<MeshRenderer>();
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->sharedMaterial()->textureAsset.name, "generated/textures/kerb.png");
    }
}

}  // namespace
}  // namespace ks::test
