/*
 * Checks what really ends up in the pixels. A scene and overlay rectangles go through
 * RenderService and OverlayQueue into the GL renderer, and the result is read back either from a
 * PNG that saveScreenshot wrote or straight from drawToPixels. Drawing needs an OpenGL context, so
 * those tests skip themselves on a machine without one; one test checks instead that plain frame
 * steps draw nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/draw/draw_list.h"
#include "engine/platform/image_decode.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_service.h"
#include "engine/render/window.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A red sky-less view of an unlit green box, a black minimap corner and a blue HUD square.
const char* kTinyScene = R"({"objects": [
    {"name": "Settings", "components": [{"type": "RenderSettings", "fogMode": "None"}]},
    {"name": "Main", "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": [1, 0, 0, 1]}]},
    {"name": "Minimap", "position": [0, 50, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera",
        "clearFlags": "SolidColor", "clearColor": [0, 0, 0, 1], "viewport": [0.75, 0.75, 0.25, 0.25], "depth": 1,
        "projection": "Orthographic", "orthographicSize": 1, "cullingMask": 0}]},
    {"name": "Box", "position": [0, 0, 5], "components": [
        {"type": "MeshRenderer", "mesh": "box", "color": [0, 1, 0, 1], "unlit": true}]},
    {"name": "Glass", "position": [1.5, 0, 4], "scale": [1, 1, 0.1], "components": [
        {"type": "MeshRenderer", "mesh": "box", "color": [0, 0, 1, 0.5], "unlit": true}]}
]})";

class ScreenshotTest : public EngineFixture {
protected:
    // ctest runs each test in its own process at the same time, so each needs its own file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ks_screenshot_test_" + std::to_string(::getpid()) + ".png");
    // Removing a file that was never written is not an error, so this also holds for skipped
    // tests.
    ~ScreenshotTest() override { std::filesystem::remove(file); }

    // Renders and decodes; false when this machine has no OpenGL at all.
    bool shoot(int width, int height, DecodedImage& out) {
        // The caller skips its test on false, but a failed EXPECT in here still counts as a
        // failure, so a broken screenshot cannot pass as a missing context.
        if (!saveScreenshot(*engine, file, width, height)) {
            EXPECT_TRUE(log->contains("no OpenGL")) << "a screenshot may only fail for want of OpenGL";
            return false;
        }
        auto decoded = readImageFile(file);
        EXPECT_TRUE(decoded);
        if (!decoded) return false;
        out = std::move(*decoded);
        return true;
    }

    static std::array<int, 3> at(const DecodedImage& image, int x, int y) {
        // Four bytes per pixel, rows from the top: (4, 4) in a picture 128 wide starts at (4 x 128
        // + 4) x 4 = 2064. Alpha is dropped, and x and y must lie inside the picture, as nothing
        // checks them.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

void expectColour(const std::array<int, 3>& actual, const std::array<int, 3>& expected, const char* where) {
    // Three steps of 255 are allowed per channel, for rounding that differs between drivers.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 3) << where << " channel " << c;
}

TEST_F(ScreenshotTest, KnownPixelsOfATinyScene) {
    loadScene(kTinyScene);
    auto& overlay = engine->service<OverlayQueue>();
    // The logical screen matches the picture's size here, so overlay units are pixels and the
    // square covers the first 16 x 16.
    overlay.screenWidth = 128;
    overlay.screenHeight = 96;
    overlay.layer(0).addRect(nullptr, 0, 0, 16, 16, 0, 0, 1, 1, 0, 0, 255, 255);
    stepFrames(1);

    DecodedImage image;
    if (!shoot(128, 96, image)) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 96);
    expectColour(at(image, 64, 48), {0, 255, 0}, "the box in the middle");
    expectColour(at(image, 10, 80), {255, 0, 0}, "the clear colour at the bottom left");
    // The viewport starts at three quarters of the width and height, measured from the bottom
    // left. In the picture that is x from 96 and the top 24 rows. The camera's culling mask of 0
    // shows no objects, so only its black clear colour appears.
    expectColour(at(image, 120, 8), {0, 0, 0}, "the minimap in the top right");
    expectColour(at(image, 4, 4), {0, 0, 255}, "the HUD square in the top left");
    // The half-transparent pane lies over the red background to the right of the box.
    const auto pane = at(image, 64 + 34, 48);
    // Alpha 0.5 keeps half of the red behind it and adds half of the pane's blue, about 127.5
    // each.
    EXPECT_NEAR(pane[0], 128, 6);
    EXPECT_NEAR(pane[2], 128, 6);
}

TEST_F(ScreenshotTest, OverlayScalesToTheScreenshotSizeAndUsesItsPicture) {
    loadScene(kTinyScene);
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 2;
    picture->rgba = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    auto& overlay = engine->service<OverlayQueue>();
    // The logical screen is half the picture's size, so the rectangle from x = 32 to 64 must cover
    // pixels 64 to 128.
    overlay.screenWidth = 64;
    overlay.screenHeight = 48;
    // The right half of the logical screen, textured yellow and tinted to half green.
    overlay.layer(3).addRect(picture, 32, 0, 32, 48, 0, 0, 1, 1, 255, 128, 255, 255);
    DecodedImage image;
    if (!shoot(128, 96, image)) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    // The tint multiplies the picture: yellow (255, 255, 0) times (255, 128, 255) gives (255, 128,
    // 0). Row 60 lies below the minimap, which would not matter under the overlay but keeps the
    // second check simple.
    expectColour(at(image, 100, 60), {255, 128, 0}, "scaled textured overlay");
    expectColour(at(image, 20, 60), {255, 0, 0}, "left half untouched");
}

TEST_F(ScreenshotTest, NothingTouchesGlHeadless) {
    loadScene(kTinyScene);
    stepFrames(3);
    auto& service = engine->service<RenderService>();
    EXPECT_EQ(service.backend(), nullptr);
    EXPECT_EQ(service.stats().drawCalls, 0);
    // Both cameras are registered even without a backend, so the scene side works while nothing is
    // drawn.
    EXPECT_EQ(service.camerasByDepth().size(), 2u);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

class RendererUploadTest : public EngineFixture {};

TEST_F(RendererUploadTest, PicturesUploadAgainOnlyWhenTheirVersionChanges) {
    // Declared before the renderer, so it is destroyed after it and the renderer never outlives
    // its context.
    OffscreenContext context;
    if (!context.open()) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    GlRenderer renderer;
    ASSERT_TRUE(renderer.valid());
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 1;
    picture->rgba = {255, 0, 0, 255};
    auto& overlay = engine->service<OverlayQueue>();
    overlay.screenWidth = 8;
    overlay.screenHeight = 8;
    overlay.layer(0).addRect(picture, 0, 0, 8, 8, 0, 0, 1, 1, 255, 255, 255, 255);
    auto& service = engine->service<RenderService>();
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(renderer.drawToPixels(service, 8, 8, pixels));
    EXPECT_EQ(pixels[0], 255);

    // The pixels change but the version does not, so the renderer has no sign of the edit. Code
    // that alters a picture must raise its version for the change to show.
    picture->rgba = {0, 0, 255, 255};
    ASSERT_TRUE(renderer.drawToPixels(service, 8, 8, pixels));
    EXPECT_EQ(pixels[2], 0) << "same version: the uploaded copy is still used";
    ++picture->version;
    ASSERT_TRUE(renderer.drawToPixels(service, 8, 8, pixels));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255) << "a new version uploads again";
}

TEST_F(RendererUploadTest, MirroredMeshesStillShowTheirOutside) {
    OffscreenContext context;
    if (!context.open()) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    loadScene(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": [0, 0, 1, 1]}]},
        {"name": "Sun", "components": [{"type": "DirectionalLight", "color": [1, 1, 1, 1], "intensity": 1}]},
        {"name": "Dark", "components": [{"type": "RenderSettings", "fogMode": "None", "ambientColor": [0, 0, 0, 1],
                                         "groundAmbientColor": [0, 0, 0, 1]}]},
        {"name": "Mirrored", "position": [0, 0, 5], "scale": [-2, 2, 2], "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 1]}]}
    ]})");
    // The scene has no overlay rectangles; the logical size is simply set to match the 32 x 32
    // picture.
    engine->service<OverlayQueue>().screenWidth = 32;
    engine->service<OverlayQueue>().screenHeight = 32;
    GlRenderer renderer;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(renderer.drawToPixels(engine->service<RenderService>(), 32, 32, pixels));
    // Byte offset of the red channel at pixel (16, 16), which is 2112. Red tells the cases apart:
    // the near face has 255, while the blue background and an unlit far face both have 0. The
    // scale of -2 on x flips the winding on screen, so culling has to take the mirroring into
    // account.
    const size_t centre = (16 * 32 + 16) * 4;
    // Lit from behind the camera, the near face is white; seen from inside, the far face is black.
    EXPECT_EQ(pixels[centre], 255) << "the near face is drawn, not culled";
}

}  // namespace
}  // namespace ks::test
