/*
 * Checks that a screen pixel becomes a ray from the camera that finds colliders: the centre pixel
 * must hit the box at the origin, a corner pixel nothing.
 */
#include <gtest/gtest.h>

#include "engine/draw/draw_list.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen_raycast.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class ScreenRaycastTest : public EngineFixture {};

TEST_F(ScreenRaycastTest, ThePixelUnderABoxHitsItAndAnEmptyCornerHitsNothing) {
    SceneObject& eye = engine->createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    auto* camera = eye.addComponent<Camera>();
    SceneObject& box = engine->createObject("Box");
    box.addComponent<BoxCollider>();
    stepFrames(2);
    auto& screen = engine->service<OverlayQueue>();
    // Half the screen size is the view's middle. The eye at z = -10 looks towards +Z, so the ray
    // meets the box's face at z = -0.5.
    const Vec2 centre(screen.screenWidth / 2.0f, screen.screenHeight / 2.0f);
    auto hit = raycastFromScreen(*engine, *camera, centre);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3) << "the near face of the unit box";
    EXPECT_EQ(&hit->collider->object(), &box);
    EXPECT_FALSE(raycastFromScreen(*engine, *camera, Vec2(2, 2)).has_value());
}

}  // namespace
}  // namespace ks::test
