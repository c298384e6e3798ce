/*
 * Checks how a camera turns its pose, field of view or orthographic size and viewport rectangle
 * into screen points and rays, and how the render service orders cameras. Tests build cameras
 * through makeCamera or load one from scene JSON, change its public fields directly and query it
 * straight away, without stepping a frame. The expected pixels assume a 1280 by 720 screen, except
 * in the last test, which resizes it through the overlay queue.
 */
#include <gtest/gtest.h>

#include "engine/draw/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Compares axis by axis, so the tolerance bounds each component rather than the distance between
// the points.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public EngineFixture {
protected:
    // Angles are pitch, yaw and roll in degrees; camera fields keep their defaults until a test
    // sets them.
    Camera& makeCamera(const std::string& name, const Vec3& position, const Vec3& euler) {
        SceneObject& object = engine->createObject(name);
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        return *object.addComponent<Camera>();
    }
};

TEST_F(CameraTest, CentreOfTheScreenLooksAlongTheCameraForward) {
    Camera& camera = makeCamera("Cam", {1, 2, 3}, {0, 90, 0});  // yaw 90: looking along +X
    const ViewRay ray = camera.screenPointToRay({640, 360});
    expectNear(ray.direction, {1, 0, 0});
    EXPECT_NEAR(ray.origin.y, 2, 1e-3f);
    EXPECT_NEAR(ray.origin.z, 3, 1e-3f);
    // The ray starts on the near plane, not at the camera itself.
    EXPECT_NEAR(ray.origin.x, 1 + camera.nearClip, 1e-3f);
}

TEST_F(CameraTest, WorldToScreenAndBackLandOnTheSamePoint) {
    Camera& camera = makeCamera("Cam", {0, 5, -10}, {20, 0, 0});
    camera.fieldOfView = 50;
    const Vec3 points[] = {{0, 0, 0}, {3, 1, 4}, {-6, 2, 20}, {10, -1, 50}};
    for (const Vec3& world : points) {
        const Vec3 screen = camera.worldToScreenPoint(world);
        const ViewRay ray = camera.screenPointToRay({screen.x, screen.y});
        // The pixel alone has lost the depth, so the world point is projected onto the ray to find
        // how far along it should lie.
        const float along = glm::dot(world - ray.origin, ray.direction);
        expectNear(ray.point(along), world, 2e-2f);
        EXPECT_GT(screen.z, 0) << "the point is in front of the camera";
    }
}

TEST_F(CameraTest, ScreenPixelsCountFromTheTopLeft) {
    Camera& camera = makeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    const Vec3 above = camera.worldToScreenPoint({0, 1, 10});
    const Vec3 right = camera.worldToScreenPoint({1, 0, 10});
    EXPECT_LT(above.y, 360) << "a point above the centre has a smaller y";
    EXPECT_GT(right.x, 640) << "a point to the right has a larger x";
    EXPECT_LT(camera.worldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";
    // The vertical field of view spans the screen height exactly.
    const float edge = 10 * std::tan(glm::radians(camera.fieldOfView / 2));
    // At distance 10, half the field of view reaches 10 * tan(fov / 2) upwards, so this point
    // falls on the top edge, y = 0.
    EXPECT_NEAR(camera.worldToScreenPoint({0, edge, 10}).y, 0, 0.5f);
}

TEST_F(CameraTest, ViewportRectangleMapsToPixelsFromTheBottomLeft) {
    Camera& camera = makeCamera("Minimap", {0, 50, 0}, {90, 0, 0});
    // Fractions of the screen as x, y, width, height: 0.75 * 1280 = 960, 0.25 * 1280 = 320 and 0.3
    // * 720 = 216.
    camera.viewport = {0.75f, 0.0f, 0.25f, 0.3f};  // bottom-right corner
    const PixelRect rect = camera.pixelRect(1280, 720);
    EXPECT_EQ(rect.x, 960);
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 216);
    // y is flipped for pixels: a rectangle resting on the bottom edge starts 216 rows above it, at
    // 504 from the top.
    EXPECT_EQ(rect.y, 720 - 216);
    // The ray through the middle of the minimap points straight down.
    const ViewRay ray = camera.screenPointToRay({960 + 160, 720 - 108});
    expectNear(ray.direction, {0, -1, 0});
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
    Camera& camera = makeCamera("Map", {0, 100, 0}, {90, 0, 0});
    camera.projection = Projection::Orthographic;
    // Half the visible height, so the rays through the top and bottom edges start 2 * 20 = 40
    // units apart.
    camera.orthographicSize = 20;
    const ViewRay top = camera.screenPointToRay({640, 0});
    const ViewRay bottom = camera.screenPointToRay({640, 720});
    expectNear(top.direction, bottom.direction);
    EXPECT_NEAR(glm::distance(top.origin, bottom.origin), 40, 1e-2f);
}

TEST_F(CameraTest, CamerasDrawByDepthAndOnlyWhileTheirObjectIsActive) {
    Camera& main = makeCamera("Main", {}, {});
    Camera& minimap = makeCamera("Minimap", {}, {});
    Camera& back = makeCamera("Back", {}, {});
    minimap.depth = 5;
    back.depth = -1;
    auto& service = engine->service<RenderService>();
    // main keeps its default depth, which must fall between -1 and 5 for this order.
    EXPECT_EQ(service.camerasByDepth(), (std::vector<Camera*>{&back, &main, &minimap}));
    EXPECT_EQ(Camera::main(*engine), &back) << "untagged: the lowest depth";
    main.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(*engine), &main);
    // Deactivating the object and disabling the component each take a camera out of the list,
    // while the remaining cameras keep their order.
    minimap.object().setActive(false);
    EXPECT_EQ(service.camerasByDepth(), (std::vector<Camera*>{&back, &main}));
    back.setEnabled(false);
    EXPECT_EQ(service.camerasByDepth(), (std::vector<Camera*>{&main}));
}

TEST_F(CameraTest, FieldsReadFromContent) {
    loadScene(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "projection": "Orthographic",
        "orthographicSize": 30, "fieldOfView": 55, "near": 0.5, "far": 300, "clearFlags": "SolidColor",
        "clearColor": [0, 0, 0, 1], "viewport": [0.7, 0.7, 0.3, 0.3], "depth": 2}]}]})");
    Camera* camera = object("Cam").getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->projection, Projection::Orthographic);
    EXPECT_EQ(camera->clearFlags, ClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 30);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClip, 300);
    EXPECT_FLOAT_EQ(camera->viewport.z, 0.3f);
    EXPECT_FLOAT_EQ(camera->depth, 2);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera& camera = makeCamera("Cam", {}, {});
    auto& overlay = engine->service<OverlayQueue>();
    overlay.screenWidth = 2560;
    overlay.screenHeight = 1080;
    EXPECT_NEAR(camera.aspect(), 2560.f / 1080.f, 1e-4f);
    // The centre pixel moves with the new size, from (640, 360) to (1280, 540).
    EXPECT_NEAR(camera.screenPointToRay({1280, 540}).direction.z, 1, 1e-4f);
}

}  // namespace
}  // namespace ks::test
