/*
 * Checks the mesh generators for shapes, roads and terrain without an engine or a scene. Each test
 * fills a plain description or passes sizes, builds a MeshData and compares counts, positions and
 * uvs worked out by hand; expectConsistent adds the rules that the meshes share. Roads are also
 * checked through sampleRoad, whose frames are the cross-sections that buildRoad turns into vertex
 * pairs, and terrain through terrainHeight, which has to agree with the triangles of buildTerrain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/meshgen/road.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/meshgen/terrain.h"

namespace ks::meshgen {
namespace {

// Every triangle winds so that cross(b - a, c - a) agrees with its vertices' normals, every
// normal has unit length and every index is in range.
void expectConsistent(const MeshData& mesh, const std::string& label) {
    // The sizes are asserted first because the loop below indexes normals with position indices. A
    // failed ASSERT leaves only this helper, which is why it returns void; the calling test
    // carries on.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << label;
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size()) << label;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << label;
    for (const Vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1, 1e-3f) << label;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), mesh.positions.size()) << label;
        const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // A triangle with practically no area has no usable direction, so its winding cannot be
        // judged.
        if (glm::length(face) < 1e-9f) continue;
        // Only the sign of the dot product counts, so the sum need not be divided by three.
        const Vec3 average = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, average), 0) << label << ": triangle " << i / 3 << " winds inwards";
    }
}

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    size_t vertices;
    size_t triangles;
    Vec3 minimum, maximum;
};

TEST(MeshgenShapes, CountsBoundsNormalsAndUvs) {
    // The counts follow from vertices not being shared where normals or uvs differ: a box has 6
    // faces of 4, which makes 24. Eight segments need nine vertices per ring, as the seam carries
    // both u = 0 and u = 1. The ramp stands on y = 0 while the other shapes are centred, and the
    // capsule's height of 3 includes its caps.
    const ShapeCase cases[] = {
        {"box", [] { return box({2, 4, 6}); }, 24, 12, {-1, -2, -3}, {1, 2, 3}},
        {"ramp", [] { return ramp({2, 1, 4}); }, 18, 8, {-1, 0, -2}, {1, 1, 2}},
        // sides: 2 rings of 9; each cap: centre + 9
        {"cylinder", [] { return cylinder(0.5f, 2, 8); }, 18 + 10 + 10, 16 + 8 + 8, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        // 5 rings of 9; the pole rows give one triangle per segment
        {"sphere", [] { return sphere(1, 8, 4); }, 45, 2 * 8 * 4 - 2 * 8, {-1, -1, -1}, {1, 1, 1}},
        // 4 rings + a repeated equator = 6 rows of 9
        {"capsule", [] { return capsule(0.5f, 3, 8, 4); }, 54, 2 * 8 * 5 - 2 * 8, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const MeshData mesh = c.make();
        EXPECT_EQ(mesh.positions.size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.indices.size() / 3, c.triangles) << c.name;
        expectConsistent(mesh, c.name);
        Vec3 minimum, maximum;
        bounds(mesh, minimum, maximum);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(minimum[k], c.minimum[k], 1e-2f) << c.name << " axis " << k;
            EXPECT_NEAR(maximum[k], c.maximum[k], 1e-2f) << c.name << " axis " << k;
        }
        for (const Vec2& uv : mesh.uvs) {
            EXPECT_GE(uv.x, 0) << c.name;
            EXPECT_LE(uv.x, 1) << c.name;
            EXPECT_GE(uv.y, 0) << c.name;
            EXPECT_LE(uv.y, 1) << c.name;
        }
    }
}

TEST(MeshgenShapes, DegenerateSettingsAreClampedNotBroken) {
    // One segment or no rings cannot enclose a volume, so the generator has to raise them itself.
    // The resulting counts are left open; only the mesh rules must hold.
    expectConsistent(cylinder(1, 1, 1), "cylinder with one segment");
    expectConsistent(sphere(1, 0, 0), "sphere with no rings");
    const MeshData squat = capsule(1, 0.5f, 8, 4);  // shorter than its two caps
    Vec3 minimum, maximum;
    bounds(squat, minimum, maximum);
    // Two caps of radius 1 need a height of 2, so the requested 0.5 gives way to that.
    EXPECT_NEAR(maximum.y - minimum.y, 2, 1e-3f);
    expectConsistent(box({-2, 1, 1}), "box with a negative size");
}

TEST(MeshgenShapes, TransformedMirrorKeepsOutwardWinding) {
    // A negative scale on one axis turns the triangles inside out, so transformed() must reverse
    // their corner order as well as mirror the normals. Mirroring two axes would cancel out and
    // not test this.
    const MeshData mirrored = transformed(box({1, 1, 1}), {5, 0, 0}, Quat(1, 0, 0, 0), {-1, 1, 1});
    expectConsistent(mirrored, "mirrored box");
    MeshData combined = box({1, 1, 1});
    // The second box's indices have to be shifted by the 24 vertices already there. Colours must
    // also end up one per vertex, or later vertices would have none.
    append(combined, mirrored);
    EXPECT_EQ(combined.positions.size(), 48u);
    EXPECT_EQ(combined.colors.size(), 48u);
    expectConsistent(combined, "combined");
}

RoadSpec straightRoad(float bankDegrees) {
    RoadSpec description;
    description.controlPoints = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    description.width = 8;
    description.spacing = 5;
    description.textureLength = 10;
    // A single banking value holds for the whole road; with zero the list stays empty, which
    // covers the unbanked case.
    if (bankDegrees != 0) description.banking = {bankDegrees};
    return description;
}

TEST(MeshgenRoad, StraightRoadHasItsWidthAndTextureRunsAlong) {
    const RoadSpec description = straightRoad(0);
    const MeshData road = buildRoad(description);
    expectConsistent(road, "road");
    const std::vector<RoadFrame> frames = sampleRoad(description);
    ASSERT_EQ(frames.size(), 21u);  // 100 m in 5 m steps
    EXPECT_NEAR(roadLength(description), 100, 0.05f);
    ASSERT_EQ(road.positions.size(), 2 * frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const Vec3& left = road.positions[2 * i];
        const Vec3& right = road.positions[2 * i + 1];
        EXPECT_NEAR(glm::distance(left, right), 8, 1e-3f);
        EXPECT_LT(left.x, right.x) << "u = 0 is the left edge";
        EXPECT_FLOAT_EQ(road.uvs[2 * i].x, 0);
        EXPECT_FLOAT_EQ(road.uvs[2 * i + 1].x, 1);
        // Frame i lies i x 5 m along the road, and 5 m of a 10 m texture is half a repeat, so
        // frame 20 has v = 10.
        EXPECT_NEAR(road.uvs[2 * i].y, static_cast<float>(i) * 0.5f, 1e-3f) << "one repeat per 10 m";
        EXPECT_NEAR(road.normals[2 * i].y, 1, 1e-4f);
    }
}

TEST(MeshgenRoad, PositiveBankingLowersTheRightEdge) {
    const MeshData road = buildRoad(straightRoad(10));
    // Vertices 10 and 11 are the pair of cross-section 5, at 25 m. Each edge is 4 m from the
    // centre line, and 4 x sin(10°) is about 0.69 m up on the left and down on the right.
    const Vec3& left = road.positions[10];
    const Vec3& right = road.positions[11];
    EXPECT_NEAR(glm::distance(left, right), 8, 1e-3f) << "banking keeps the width";
    EXPECT_NEAR(left.y, 4 * std::sin(glm::radians(10.f)), 1e-3f);
    EXPECT_NEAR(right.y, -4 * std::sin(glm::radians(10.f)), 1e-3f);
    expectConsistent(road, "banked road");
}

TEST(MeshgenRoad, BankingInterpolatesBetweenControlPoints) {
    RoadSpec description = straightRoad(0);
    // With one value per control point, the 20 degrees belong to the point at 50 m, which is frame
    // 10. Frame 5 at 25 m lies halfway, and its wider tolerance leaves room for a curve that is
    // not linear.
    description.banking = {0, 20, 0};
    const std::vector<RoadFrame> frames = sampleRoad(description);
    EXPECT_NEAR(frames.front().banking, 0, 1e-3f);
    EXPECT_NEAR(frames[10].banking, 20, 0.5f);
    EXPECT_NEAR(frames[5].banking, 10, 1.5f);
}

TEST(MeshgenRoad, ClosedLoopEndsOnItsFirstCrossSection) {
    RoadSpec description;
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.f;
        description.controlPoints.push_back({100 * std::sin(a), 0, 100 * std::cos(a)});
    }
    description.closed = true;
    description.spacing = 4;
    const std::vector<RoadFrame> frames = sampleRoad(description);
    ASSERT_GT(frames.size(), 100u);
    // The loop closes with a last frame of its own on top of the first. It is needed because its
    // distance is the full length, whereas the first frame's is the start; sharing one frame would
    // run the texture backwards over the last piece.
    EXPECT_NEAR(glm::distance(frames.front().position, frames.back().position), 0, 1e-4f);
    EXPECT_NEAR(frames.back().distance, roadLength(description), 1e-2f);
    // The curve through eight points only approximates the circle of about 628 m. Straight chords
    // would measure about 612 m, just outside the tolerance of 15, so the road has to bend between
    // its points.
    EXPECT_NEAR(roadLength(description), 2 * 3.14159f * 100, 15.f);
    expectConsistent(buildRoad(description), "loop");
}

TEST(MeshgenRoad, ChunksCoverTheWholeRoad) {
    RoadSpec description = straightRoad(0);
    // With kerbs on, the comparison also covers their triangles. Vertices are not compared,
    // because neighbouring chunks each need their own copy of the cross-section where they meet.
    description.kerbWidth = 0.5f;
    const MeshData whole = buildRoad(description);
    const std::vector<MeshData> chunks = buildRoadChunks(description, 30);
    ASSERT_EQ(chunks.size(), 4u);  // 30 + 30 + 30 + 10 m
    size_t triangles = 0;
    for (const auto& chunk : chunks) {
        triangles += chunk.indices.size() / 3;
        expectConsistent(chunk, "chunk");
    }
    EXPECT_EQ(triangles, whole.indices.size() / 3);
}

TEST(MeshgenRoad, TooFewPointsGiveAnEmptyRoad) {
    RoadSpec description;
    // Two equal points count as one and give no direction, so the result is empty and the length 0
    // rather than a NaN.
    description.controlPoints = {{1, 2, 3}, {1, 2, 3}};
    EXPECT_TRUE(sampleRoad(description).empty());
    EXPECT_TRUE(buildRoad(description).indices.empty());
    EXPECT_FLOAT_EQ(roadLength(description), 0);
}

TEST(MeshgenTerrain, GridCountsAndHeightsMatchTheMesh) {
    TerrainSpec description;
    description.columns = 6;
    description.rows = 4;
    description.cellSize = 2;
    description.origin = {-6, 1, -4};
    fillHills(description, 5, 10, 42);
    const MeshData mesh = buildTerrain(description);
    EXPECT_EQ(mesh.indices.size() / 3, 6u * 4u * 2u);
    expectConsistent(mesh, "terrain");
    // Every triangle's centroid lies on the height function.
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // At the grid corners, any way of interpolating agrees. A centroid lies inside one
        // triangle, so it also shows whether terrainHeight splits the cell along the same diagonal
        // as the mesh.
        const Vec3 centroid = (mesh.positions[mesh.indices[i]] + mesh.positions[mesh.indices[i + 1]] +
                               mesh.positions[mesh.indices[i + 2]]) / 3.f;
        EXPECT_NEAR(terrainHeight(description, centroid.x, centroid.z), centroid.y, 1e-3f);
    }
    // Both coordinates lie before the grid's start, so the first height applies, raised by the
    // origin's y of 1.
    EXPECT_NEAR(terrainHeight(description, -100, -100), 1 + description.heights.front(), 1e-4f) << "clamped to the edge";
}

TEST(MeshgenTerrain, FlattenedUnderTheRoadSitsJustBelowIt) {
    TerrainSpec description;
    description.columns = description.rows = 40;
    description.cellSize = 5;
    description.origin = {-100, 0, -100};
    fillHills(description, 12, 60, 7);
    RoadSpec road;
    road.controlPoints = {{0, 3, -90}, {0, 3, 0}, {0, 3, 90}};
    road.width = 10;
    flattenUnderRoad(description, sampleRoad(road), 5, 10, 0.1f);
    // The road lies at y = 3 and the ground is to stay 0.1 below it, hence 2.9. Steps of 7 m on a
    // 5 m grid put most samples between rows, where the interpolated height must fit as well.
    for (float z = -80; z <= 80; z += 7) EXPECT_NEAR(terrainHeight(description, 0, z), 2.9f, 1e-3f) << "z " << z;
    TerrainSpec untouched = description;
    // Filling the copy again with the same arguments restores the hills from before flattening, so
    // this relies on fillHills being repeatable and overwriting all heights that matter here.
    fillHills(untouched, 12, 60, 7);
    EXPECT_FLOAT_EQ(terrainHeight(description, -95, 50), terrainHeight(untouched, -95, 50)) << "far away unchanged";
}

TEST(MeshgenTerrain, MissingHeightsCountAsFlatGround) {
    TerrainSpec description;
    description.columns = description.rows = 3;
    // 3 x 3 cells have 16 corners, so 14 heights are absent and read as 0 instead of past the end
    // of the list.
    description.heights = {1, 2};  // far too few
    const MeshData mesh = buildTerrain(description);
    EXPECT_EQ(mesh.indices.size() / 3, 18u);
    EXPECT_FLOAT_EQ(terrainHeight(description, 10, 10), 0);
    TerrainSpec empty;
    empty.columns = 0;
    EXPECT_TRUE(buildTerrain(empty).positions.empty());
}

}  // namespace
}  // namespace ks::meshgen
