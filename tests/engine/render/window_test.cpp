#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/render/window.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

struct QuitAfterFrames : Component {
    int frames = 0;
    int limit = 5;
    void onFrame() override {
        if (++frames == limit) engine().requestQuit();
    }
};

class WindowTest : public EngineFixture {};

TEST_F(WindowTest, RunsFramesUntilTheGameQuitsOrSaysThereIsNoDisplay) {
    EngineConfig config = testConfig();
    config.headless = false;
    recreate(config);
    SceneObject& root = engine->createObject("Root");
    auto* quitter = root.addComponent<QuitAfterFrames>();
    engine->createObject("Camera").addComponent<Camera>();

    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    options.frameRateCap = 0;
    int beforeFrameCalls = 0;
    const bool ran = runWindowed(*engine, options, [&] { ++beforeFrameCalls; });
    if (!ran) {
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

}  // namespace
}  // namespace ks::test
