/*
 * Exercises the windowed game loop and the screen settings it serves. The window tests hand an
 * engine to runWindowed, count frames through a callback and end the loop either by a quit request
 * or by destroying the window, then check that the render backend is gone. They skip where no
 * window can be opened. The screen tests need no display: without a window a new resolution
 * applies at once, while with one marked open it is held until takeRequest collects it.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/draw/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "tests/engine/render/outside_window_destroyer.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

struct QuitAfterFrames : Component {
    int frames = 0;
    int limit = 5;
    void onFrame() override {
        // Compares with ==, so the quit is requested once, on the frame that reaches the limit,
        // even if more frames follow.
        if (++frames == limit) engine().requestQuit();
    }
};

// An engine that opens windows, with a camera, and a small window that runs as fast as it can.
class WindowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineConfig config = testConfig();
        config.headless = false;
        recreate(config);
        // Without a camera nothing would be drawn, and the camerasDrawn check could not hold.
        engine->createObject("Camera").addComponent<Camera>();
        options.width = 320;
        options.height = 200;
        options.vsync = false;
        options.frameRateCap = 0;
    }
    WindowOptions options;
};

TEST_F(WindowTest, RunsFramesUntilTheGameQuitsOrSaysThereIsNoDisplay) {
    SceneObject& root = engine->createObject("Root");
    auto* quitter = root.addComponent<QuitAfterFrames>();
    int beforeFrameCalls = 0;
    // The callback runs once for each frame, so its count has to match the component's own.
    const bool ran = runWindowed(*engine, options, [&] { ++beforeFrameCalls; });
    if (!ran) {
        // The reason must be checked before the skip, which leaves the test at once.
        EXPECT_TRUE(log->contains("no display") || log->contains("OpenGL")) << "a failure names its reason";
        GTEST_SKIP() << "no display here (run under xvfb-run to open the window)";
    }
    EXPECT_EQ(quitter->frames, 5);
    EXPECT_EQ(beforeFrameCalls, 5);
    const auto& overlay = engine->service<OverlayQueue>();
    EXPECT_EQ(overlay.screenWidth, 320);
    EXPECT_EQ(overlay.screenHeight, 200);
    auto& service = engine->service<RenderService>();
    EXPECT_GE(service.stats().camerasDrawn, 1) << "frames were drawn into the window";
    EXPECT_EQ(service.backend(), nullptr) << "the GL backend leaves with its context";
}

TEST_F(WindowTest, AWindowDestroyedFromOutsideEndsTheLoopCleanly) {
    // Unmapped, so that it takes no focus from a window test running beside it.
    options.shown = false;
    int frames = 0;
    bool destroyed = false;
    // Xlib's own handler would end this whole test process with status 1 on the first swap.
    const bool ran = runWindowed(*engine, options, [&] {
        // Waits for the third call so that the loop is already running, and == makes the attempt
        // happen only once.
        if (++frames == 3) destroyed = destroyCurrentWindowFromAnotherClient();
        // A way out if the loss goes unnoticed: the quit comes at frame 601, which then fails the
        // check for fewer than 600.
        if (frames > 600) engine->requestQuit();
    });
    if (!ran) GTEST_SKIP() << "no display here (run under xvfb-run to open the window)";
    if (!destroyed) GTEST_SKIP() << "the window is not an X11 window";
    EXPECT_LT(frames, 600) << "the loop noticed the window was gone";
    EXPECT_TRUE(log->contains("the window was destroyed from outside the game"));
    EXPECT_EQ(engine->service<RenderService>().backend(), nullptr);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

class ScreenTest : public EngineFixture {};

TEST_F(ScreenTest, HeadlessResolutionChangesAtOnceAndCamerasFollow) {
    auto& screen = engine->service<Screen>();
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    Camera* camera = engine->createObject("Cam").addComponent<Camera>();
    screen.setResolution(1824, 1026, false);
    EXPECT_EQ(screen.width(), 1824);
    EXPECT_EQ(screen.height(), 1026);
    EXPECT_NEAR(camera->aspect(), 1824.f / 1026.f, 1e-5f);
    // The old 1280 x 720 and the new 1824 x 1026 are both 16:9, so it is this width that tells
    // them apart.
    EXPECT_EQ(camera->pixelRect().width, 1824);
    int w, h;
    bool full;
    EXPECT_FALSE(screen.takeRequest(w, h, full)) << "nothing waits for a window";
    screen.setResolution(0, -5, true);
    EXPECT_EQ(screen.width(), 1) << "sizes are at least one pixel";
    EXPECT_TRUE(screen.fullScreen());
}

TEST_F(ScreenTest, WithAWindowTheRequestWaitsForTheLoop) {
    auto& screen = engine->service<Screen>();
    // Only sets the flag; no real window is opened, so the test itself plays the loop's part by
    // calling takeRequest.
    screen.setWindowOpen(true);
    screen.setResolution(1000, 500, false);
    // Joins the pending request instead of replacing it: the size from the call before and this
    // full-screen flag come out together.
    screen.setFullScreen(true);
    EXPECT_EQ(screen.width(), 1280) << "unchanged until the window applies it";
    int w = 0, h = 0;
    bool full = false;
    ASSERT_TRUE(screen.takeRequest(w, h, full));
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 500);
    EXPECT_TRUE(full);
    EXPECT_FALSE(screen.takeRequest(w, h, full)) << "taken once";
    screen.setTargetFrameRate(-3);
    EXPECT_EQ(screen.targetFrameRate(), 0);
}

}  // namespace
}  // namespace ks::test
