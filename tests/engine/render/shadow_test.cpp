#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/gl_shadow_map.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A grey ground that only receives, a crate standing on it in a low sun, and a camera on the
// shadow's side looking down at both.
const char* kCrateInTheSun = R"({"objects": [
    {"name": "Cam", "position": [0, 12, 14], "rotation": [45, 180, 0], "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "clearColor": [0, 0, 1, 1], "fieldOfView": 50}]},
    {"name": "Sun", "rotation": [40, 20, 0], "components": [{"type": "DirectionalLight", "color": [1, 1, 1, 1]}]},
    {"name": "Settings", "components": [{"type": "RenderSettings", "fogMode": "None", "ambientColor": [0.3, 0.3, 0.3, 1],
                                         "groundAmbientColor": [0.3, 0.3, 0.3, 1]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [60, 1, 60], "components": [
        {"type": "MeshRenderer", "mesh": "box", "color": [0.6, 0.6, 0.6, 1], "castShadows": false}]},
    {"name": "Crate", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer", "mesh": "box", "color": [0.8, 0.3, 0.2, 1]}]}
]})";

class ShadowTest : public EngineFixture {
protected:
    static constexpr int kWidth = 320, kHeight = 180;

    // A fresh engine with the crate scene at a quality level, drawing at kWidth x kHeight.
    void loadCrateScene(RenderQuality quality) {
        recreate(testConfig());
        loadScene(kCrateInTheSun);
        store().setInt(std::string(kGraphicsQualityKey), static_cast<int>(quality));
        auto& overlay = engine->service<OverlayQueue>();
        overlay.screenWidth = kWidth;
        overlay.screenHeight = kHeight;
    }

    // Runs a frame and draws it; empty when the renderer failed.
    std::vector<uint8_t> drawFrame() {
        stepFrames(1);
        GlRenderer renderer;
        std::vector<uint8_t> pixels;
        if (!renderer.valid() || !renderer.drawToPixels(engine->service<RenderService>(), kWidth, kHeight, pixels))
            pixels.clear();
        return pixels;
    }

    // The brightness (r + g + b) of the picture where a world point lands.
    static int brightnessAt(const std::vector<uint8_t>& rgba, const Camera& camera, const Vec3& world) {
        const Vec3 screen = camera.worldToScreenPoint(world);
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "the point is off the picture";
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return -1;
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return p[0] + p[1] + p[2];
    }
};

TEST_F(ShadowTest, TheGroundUnderAnObjectInTheSunIsDarkerThanBesideItOnlyWithShadowsOn) {
    OffscreenContext context;
    if (!context.open()) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    struct Case {
        RenderQuality quality;
        bool shadowed;
    };
    for (const Case& c : {Case{RenderQuality::High, true}, Case{RenderQuality::Medium, true}, Case{RenderQuality::Low, false}}) {
        SCOPED_TRACE(std::string(qualityName(c.quality)));
        loadCrateScene(c.quality);
        const std::vector<uint8_t> pixels = drawFrame();
        ASSERT_FALSE(pixels.empty()) << "the renderer drew the picture";

        const Camera& camera = *object("Cam").getComponent<Camera>();
        const Vec3 light = object("Sun").getComponent<DirectionalLight>()->direction();
        // Where the light through a point high in the crate meets the ground (clear of the crate's
        // foot, so the camera sees it), and a spot well to the side.
        const Vec3 inCrate(0, 1.5f, 0);
        const Vec3 underCrate = inCrate + light * (inCrate.y / -light.y);
        const Vec3 beside = underCrate + Vec3(5, 0, 0);
        const int shade = brightnessAt(pixels, camera, underCrate), sunlit = brightnessAt(pixels, camera, beside);
        if (c.shadowed) EXPECT_LT(shade, sunlit - 60) << "the crate's shadow lies on the ground";
        else EXPECT_NEAR(shade, sunlit, 6) << "without a shadow map the ground is evenly lit";
        EXPECT_EQ(engine->service<RenderService>().stats().shadowCasters, c.shadowed ? 1 : 0)
            << "only the crate casts; the ground is marked as a receiver";
    }
}

// What the frame spends draws on: a crate the view cannot see is still drawn into the shadow map
// when its shadow falls into the view, and left out when its shadow lies wholly elsewhere; a part
// smaller than a pixel is not drawn at all.
TEST_F(ShadowTest, DrawsOnlyWhatTheViewCanShowItselfOrThroughItsShadow) {
    OffscreenContext context;
    if (!context.open()) GTEST_SKIP() << "no OpenGL context on this machine (run under xvfb-run)";
    struct Case {
        const char* what;
        Vec3 position;
        float size;
        bool drawn, casts;
    };
    // The camera looks down along -Z; the sun's light travels down and towards +Z.
    const Case cases[] = {
        {"a crate in view", {0, 1, 0}, 2, true, true},
        {"a crate above the view, its shadow on the ground in view", {0, 12, -20}, 2, false, true},
        {"a crate behind the camera, its shadow thrown further back", {0, 1, 22}, 2, false, false},
        {"a pebble in view, smaller than a pixel", {0, 0.005f, 0}, 0.01f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadCrateScene(RenderQuality::High);
        object("Crate").transform().setLocalPosition(c.position);
        object("Crate").transform().setLocalScale(Vec3(c.size));
        ASSERT_FALSE(drawFrame().empty()) << "the renderer drew the picture";
        const RenderStats& stats = engine->service<RenderService>().stats();
        EXPECT_EQ(stats.renderersDrawn, c.drawn ? 2 : 1) << "the ground is always drawn";
        EXPECT_EQ(stats.shadowCasters, c.casts ? 1 : 0);
    }
}

TEST(ShadowFitTest, KeepsItsTexelGridWhileTheFocusMovesAndKnowsWhatCanCastIntoIt) {
    const Vec3 light = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
    const ShadowFit fit = fitShadowMap(Vec3(10, 0, 20), 30, light, 1024);
    // A focus moved by a fraction of a texel (60 m / 1024) keeps the same grid: edges do not crawl.
    const ShadowFit nudged = fitShadowMap(Vec3(10.004f, 0, 20.003f), 30, light, 1024);
    const Vec4 probe(13, 2, 17, 1);
    const Vec4 a = fit.worldToTexture * probe, b = nudged.worldToTexture * probe;
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    // The focus lands inside the map, near its middle, and in front of the far depth.
    const Vec4 focus = fit.worldToTexture * Vec4(10, 0, 20, 1);
    EXPECT_NEAR(focus.x, 0.5f, 0.01f);
    EXPECT_NEAR(focus.y, 0.5f, 0.01f);
    EXPECT_GT(focus.z, 0.f);
    EXPECT_LT(focus.z, 1.f);

    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool reaches;
    };
    const Case cases[] = {
        {"a racer at the focus", {10, 0, 20}, 1, true},
        {"a tall tree up-sun, 80 m towards the light", Vec3(10, 0, 20) - light * 80.f, 3, true},
        {"a hill far towards the light, past the reach", Vec3(10, 0, 20) - light * 400.f, 10, false},
        {"a prop 100 m to the side", Vec3(10, 0, 20) + glm::normalize(glm::cross(kUp, light)) * 100.f, 2, false},
        {"a big object just off the side, whose bounds overlap", Vec3(10, 0, 20) + glm::normalize(glm::cross(kUp, light)) * 33.f, 5, true},
    };
    for (const Case& c : cases) EXPECT_EQ(fit.reaches(c.centre, c.radius), c.reaches) << c.what;
}

}  // namespace
}  // namespace ks::test
