/*
 * Loads a scene with one object carrying a blob shadow, pitches and rolls that object, steps a
 * frame and checks that the shadow stays level while keeping the object's x and yaw.
 */
#include <gtest/gtest.h>

#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class BlobShadowTest : public EngineFixture {};

TEST_F(BlobShadowTest, LiesFlatUnderTheVehicleAndTurnsOnlyWithItsHeading) {
    loadScene(R"({"objects": [{"name": "Bike", "position": [3, 2, 5], "rotation": [0, 90, 0], "components": [
        {"type": "BlobShadow", "size": [1, 2], "opacity": 0.5, "groundHeight": -0.4}]}]})");
    auto* blob = object("Bike").getComponent<BlobShadow>();
    SceneObject* shadow = blob->shadowObject();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(shadow, nullptr);
    auto* renderer = shadow->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->sharedMaterial()->transparent());
    EXPECT_FLOAT_EQ(renderer->color().a, 0.5f);

    object("Bike").transform().setEulerAngles({30, 90, 20});  // a wheelie while leaning
    stepFrames(1);
    const Transform& t = shadow->transform();
    EXPECT_NEAR(t.position().x, 3, 1e-4f);
    // The object's y plus groundHeight plus a lift of 0.03: 2 - 0.4 + 0.03 = 1.63.
    EXPECT_NEAR(t.position().y, 2 - 0.4f + 0.03f, 1e-4f);
    EXPECT_NEAR(t.up().y, 1, 1e-4f) << "flat on the ground";
    EXPECT_NEAR(t.forward().x, 1, 1e-3f) << "heading follows the bike";
}

}  // namespace
}  // namespace ks::test
