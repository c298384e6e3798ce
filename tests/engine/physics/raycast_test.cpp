// Ray casts: nearest and all hits, layer masks, triggers, texture coordinates of mesh and height
// field hits.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/height_field_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

// Rays are cast, mostly straight down, into scenes whose geometry is simple enough to work out the
// hit by hand. The tests compare the collider, distance, normal and texture coordinate with those
// values. No steps are run first, so the queries must see colliders that were created or moved
// just before. Bodies are made kinematic where they have to hang in place.
class RaycastTest : public PhysicsFixture {
protected:
    // A 4 x 4 quad on y = 0 centred on (10, 0, 0); u runs with x, v with z.
    SceneObject& makeQuad() {
        auto mesh = std::make_shared<MeshData>();
        mesh->positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
        mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Both triangles are wound so that their normals point to +Y, towards the rays from above.
        // They share the diagonal from corner 0 to corner 2.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        SceneObject& quad = engine->createObject("Quad");
        quad.transform().setPosition(Vec3(10, 0, 0));
        quad.addComponent<MeshCollider>()->setMesh(mesh);
        return quad;
    }
};

TEST_F(RaycastTest, TextureCoordinateOfTheHitTriangleAtKnownPoints) {
    SceneObject& quad = makeQuad();
    struct Case {
        Vec2 at;  // x, z offset from the quad's centre
        Vec2 uv;
    };
    // The expected value is (offset + 2) / 4 on both axes: x = 1.9 gives 3.9 / 4 = 0.975 and z =
    // -1.9 gives 0.025. The points cover both triangles, the shared diagonal at the centre and an
    // outer corner, so mixed-up corner weights would show.
    const Case cases[] = {{{0, 0}, {0.5f, 0.5f}}, {{-2, -2}, {0, 0}},      {{1.9f, -1.9f}, {0.975f, 0.025f}},
                          {{-1, 1}, {0.25f, 0.75f}}, {{1, 0.5f}, {0.75f, 0.625f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        auto hit = world().raycast(Vec3(10 + c.at.x, 5, c.at.y), Vec3(0, -1, 0));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, quad.getComponent<MeshCollider>());
        EXPECT_NEAR(hit->distance, 5, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-3f);
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-3f);
        EXPECT_GE(hit->triangleIndex, 0);
    }
}

TEST_F(RaycastTest, ScaledAndTurnedMeshStillReportsItsOwnCoordinates) {
    SceneObject& quad = makeQuad();
    quad.transform().setLocalScale(Vec3(2, 1, 2));
    quad.transform().setEulerAngles(Vec3(0, 90, 0));
    // A quarter turn about Y maps local +X to world -Z; scale 2 doubles the reach.
    auto hit = world().raycast(Vec3(10, 5, -2), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    // The ray lands 2 m along world -Z, which is 2 / 2 = 1 along local +X after undoing turn and
    // scale, so u = (1 + 2) / 4 = 0.75. Forgetting the scale would give 1 instead.
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, 1e-3f);
    EXPECT_NEAR(hit->textureCoord.y, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, NearestHitAllHitsAndMisses) {
    makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 3, 0));
    box.getComponent<RigidBody>()->setKinematic(true);
    // The direction has length 2 on purpose. The distance must still come out in metres, 10 - 3.5
    // = 6.5, and not in multiples of the direction.
    auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -2, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box.getComponent<BoxCollider>());
    EXPECT_EQ(hit->body, box.getComponent<RigidBody>());
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    auto all = world().raycastAll(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_EQ(all.size(), 2u);
    // Hits are ordered from near to far, so the box comes before the ground.
    EXPECT_EQ(all[0].collider, box.getComponent<BoxCollider>());
    EXPECT_NEAR(all[1].point.y, 0, 1e-3f);
    // The box's top is 6.5 m away, beyond the limit of 5.
    EXPECT_FALSE(world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 5));  // too short
    EXPECT_FALSE(world().raycast(Vec3(0, 10, 0), Vec3(0, 1, 0)));       // pointing away
    EXPECT_FALSE(world().raycast(Vec3(0, 10, 0), Vec3(0)));             // no direction
}

TEST_F(RaycastTest, LayerMasksAndTriggersFilterHits) {
    makeGround();
    SceneObject& high = makeBox("High", Vec3(0, 3, 0));
    high.getComponent<RigidBody>()->setKinematic(true);
    high.setLayer(5);
    SceneObject& volume = makeVolume("Volume", Vec3(0, 6, 0));
    // Returns the name of the nearest hit that passes the filters, or "none". From above, the ray
    // meets the volume's top at y = 7, then High at 3.5, then the ground at 0, so each filter that
    // removes one reveals the next.
    auto first = [&](uint32_t mask, bool triggers) {
        auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100, mask, triggers);
        return hit ? hit->collider->object().name() : std::string("none");
    };
    EXPECT_EQ(first(kAllLayers, false), "High");
    EXPECT_EQ(first(kAllLayers, true), "Volume");
    // Bit n of the mask stands for layer n; clearing bit 5 makes the ray pass through High.
    EXPECT_EQ(first(kAllLayers & ~(1u << 5), false), "Ground");
    EXPECT_EQ(first(1u << 5, false), "High");
    EXPECT_EQ(first(1u << 7, false), "none");
    (void)volume;
}

TEST_F(RaycastTest, HeightFieldHitsFollowTheGridAndReportGridCoordinates) {
    SceneObject& terrain = engine->createObject("Terrain");
    auto* field = terrain.addComponent<HeightFieldCollider>();
    // A 3 x 3 grid of 10 m cells rising 1 m per cell along +X.
    field->setHeights(3, 3, {0, 10, 20, 0, 10, 20, 0, 10, 20}, 10);
    // At x = 5 the ray is halfway between the heights 0 and 10, so it hits at 5. The grid is 20 m
    // wide, which makes the coordinates 5 / 20 = 0.25 and 10 / 20 = 0.5.
    auto hit = world().raycast(Vec3(5, 50, 10), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5, 1e-3f);
    EXPECT_NEAR(field->heightAt(5, 10), 5, 1e-4f);
    EXPECT_NEAR(hit->textureCoord.x, 0.25f, 1e-3f);
    EXPECT_NEAR(hit->textureCoord.y, 0.5f, 1e-3f);
    EXPECT_LT(hit->normal.x, -0.5f);  // the slope faces back down the rise
}

TEST_F(RaycastTest, BrokenShapesWarnAndStayOutOfTheWorld) {
    SceneObject& terrain = engine->createObject("Terrain");
    // Two heights cannot fill a 3 x 3 grid, so the shape is refused with a warning. The ray below
    // passes through the area the grid would have covered.
    terrain.addComponent<HeightFieldCollider>()->setHeights(3, 3, {0, 1}, 1);
    SceneObject& mesh = engine->createObject("Mesh");
    auto* collider = mesh.addComponent<MeshCollider>();
    collider->mesh = AssetRef{"meshes/not-there.obj"};
    collider->refresh();
    EXPECT_FALSE(world().raycast(Vec3(0.5f, 10, 0.5f), Vec3(0, -1, 0)));
    EXPECT_TRUE(log->contains("HeightFieldCollider on 'Terrain'"));
    EXPECT_TRUE(log->contains("no mesh asset named 'meshes/not-there.obj'"));
}

}  // namespace
}  // namespace ks::test
