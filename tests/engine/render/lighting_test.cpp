/*
 * Checks how a scene's light and its quality level are chosen. Lighting comes from named rigs:
 * resolveLighting takes render settings, the scene's sun and the settings store, and any of them
 * may be null. Quality comes from a stored integer that storedQuality turns into a level and
 * qualityProfile into concrete limits. The last test runs a whole scene to see the particle count
 * and the render service follow the stored level. LogCapture objects are created before the calls
 * whose warnings they must hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/store/settings_store.h"
#include "engine/render/directional_light.h"
#include "engine/render/light_rig.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_lighting.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, 1e-4f) << what;
}

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

TEST(LightRigTest, RigsAreFoundByNameAndABadIndexFallsBackToDayWithAWarning) {
    for (const char* name : {"day", "dusk", "night"}) {
        const int index = lightRigIndex(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(lightRig(index).name, name);
    }
    EXPECT_EQ(lightRigIndex("noon"), -1);
    LogCapture log;
    EXPECT_EQ(lightRig(7).name, "day");
    // -1 is also what lightRigIndex returns for an unknown name, so an unchecked lookup ends up at
    // day.
    EXPECT_EQ(lightRig(-1).name, "day");
    EXPECT_TRUE(log.contains("light rig 7 does not exist"));
}

TEST(LightRigTest, DuskAndNightAreDarkerThanDayAndTheNightSkyDarkest) {
    // Brightness of an up-facing surface in full sun, and of the sky overhead.
    auto lit = [](const LightRig& rig) {
        const SceneLighting l = rigLighting(rig);
        // Light directions point the way the light travels, so -y is the cosine between an
        // up-facing normal and the light; max cuts off light from below.
        return glm::length(l.skyAmbient + l.lightColor * std::max(0.f, -l.lightDirection.y));
    };
    const LightRig &day = lightRig(lightRigIndex("day")), &dusk = lightRig(lightRigIndex("dusk")),
                   &night = lightRig(lightRigIndex("night"));
    EXPECT_GT(lit(day), lit(dusk));
    EXPECT_GT(lit(day), lit(night));
    // The night sky must be darker than both others; the skies of day and dusk are not ranked
    // against each other.
    for (const LightRig* brighter : {&day, &dusk}) {
        EXPECT_GT(glm::length(rgb(brighter->skyTop)), glm::length(rgb(night.skyTop))) << brighter->name;
        EXPECT_GT(glm::length(rgb(brighter->skyHorizon)), glm::length(rgb(night.skyHorizon))) << brighter->name;
    }
    EXPECT_LT(rigLighting(night).lightDirection.y, 0.f) << "the moon shines down";
}

class SceneLightingTest : public EngineFixture {};

// Settings come first, with their own colours or with the rig they name, then the store's rig,
// then day.
TEST_F(SceneLightingTest, TheRigComesFromTheSettingsOrElseTheStore) {
    // lightRig is left at its default, which makes the settings' own colours count instead of a
    // rig's.
    RenderSettings custom;
    custom.ambientColor = {0.1f, 0.2f, 0.3f, 1};
    custom.fogColor = {0.9f, 0.1f, 0.1f, 1};
    RenderSettings night;
    night.lightRig = lightRigIndex("night");
    SettingsStore duskStore;
    duskStore.setInt(kLightRigKey, lightRigIndex("dusk"));
    SettingsStore emptyStore;

    struct Case {
        const char* what;
        const RenderSettings* settings;
        const SettingsStore* store;
        Vec3 ambient, fog;
    };
    const LightRig &dayRig = lightRig(0), &duskRig = lightRig(lightRigIndex("dusk")), &nightRig = lightRig(lightRigIndex("night"));
    const Case cases[] = {
        {"settings keeping their own colours", &custom, &duskStore, rgb(custom.ambientColor), rgb(custom.fogColor)},
        {"settings naming a rig win over the store", &night, &duskStore, rgb(nightRig.skyAmbient), rgb(nightRig.fogColor)},
        {"no settings: the store's rig", nullptr, &duskStore, rgb(duskRig.skyAmbient), rgb(duskRig.fogColor)},
        {"no settings, nothing stored: day", nullptr, &emptyStore, rgb(dayRig.skyAmbient), rgb(dayRig.fogColor)},
        {"no settings, no store: day", nullptr, nullptr, rgb(dayRig.skyAmbient), rgb(dayRig.fogColor)},
    };
    for (const Case& c : cases) {
        // The null sun keeps a scene light out of it, leaving settings and store to decide.
        const SceneLighting l = resolveLighting(c.settings, nullptr, c.store);
        expectNear(l.skyAmbient, c.ambient, c.what);
        expectNear(l.fogColor, c.fog, c.what);
    }
}

TEST_F(SceneLightingTest, TheScenesSunKeepsItsBearingAndAChosenRigSetsItsHeightAndColour) {
    loadScene(R"({"objects": [{"name": "Sun", "rotation": [30, 90, 0], "components": [
        {"type": "DirectionalLight", "color": [0.2, 0.4, 0.6, 1], "intensity": 2}]}]})");
    const DirectionalLight* sun = object("Sun").getComponent<DirectionalLight>();
    const Vec3 own = sun->direction();
    // The horizontal part rescaled to length 1; a light pointing straight down would leave nothing
    // to normalize.
    const auto bearing = [](const Vec3& d) { return glm::normalize(Vec3(d.x, 0, d.z)); };
    for (const char* name : {"day", "dusk", "night"}) {
        RenderSettings chosenRig;
        chosenRig.lightRig = lightRigIndex(name);
        const LightRig& rig = lightRig(chosenRig.lightRig);
        const SceneLighting chosen = resolveLighting(&chosenRig, sun, nullptr);
        expectNear(bearing(chosen.lightDirection), bearing(own), name);  // the level's layout
        // The height comes from the rig, and the horizontal part must be rescaled to keep the
        // whole at length 1: with y = -0.6 it would be 0.8 long.
        EXPECT_NEAR(chosen.lightDirection.y, rigLighting(rig).lightDirection.y, 1e-4f) << name << ": the rig's height";
        EXPECT_NEAR(glm::length(chosen.lightDirection), 1, 1e-4f) << name;
        // The sun's own colour and its intensity of 2 are dropped once a rig is chosen.
        expectNear(chosen.lightColor, rgb(rig.sunColor) * rig.sunIntensity, name);
    }
    // The dusk sun hangs low: long shadows, and the disc near the horizon.
    const float duskHeight = -rigLighting(lightRig(lightRigIndex("dusk"))).lightDirection.y;
    // For a unit vector the height is the sine of the elevation, so this keeps the sun below 20
    // degrees, about 0.342.
    EXPECT_LT(duskHeight, std::sin(glm::radians(20.0f)));
    const SceneLighting unchosen = resolveLighting(nullptr, sun, nullptr);
    expectNear(unchosen.lightDirection, own, "with no rig chosen the light keeps its own direction");
    expectNear(unchosen.lightColor, sun->radiance(), "and its own colour");
}

TEST(RenderQualityTest, TheStoredLevelIsReadSafely) {
    // When stored is false nothing is written and value is ignored, which differs from a stored 0,
    // the low level.
    struct Case {
        const char* what;
        bool stored;
        int value;
        RenderQuality expected;
        bool warns;
    };
    const Case cases[] = {
        {"nothing stored", false, 0, RenderQuality::High, false},
        {"low", true, 0, RenderQuality::Low, false},
        {"medium", true, 1, RenderQuality::Medium, false},
        {"high", true, 2, RenderQuality::High, false},
        {"a level that does not exist", true, 9, RenderQuality::High, true},
        {"a negative level", true, -1, RenderQuality::High, true},
    };
    for (const Case& c : cases) {
        SettingsStore store;
        if (c.stored) store.setInt(kGraphicsQualityKey, c.value);
        LogCapture log;
        EXPECT_EQ(storedQuality(store), c.expected) << c.what;
        EXPECT_EQ(log.contains("graphicsQuality"), c.warns) << c.what;
    }
    SettingsStore text;
    // The key exists but holds no integer, so it is treated like a level out of range: High plus a
    // warning.
    text.setString(kGraphicsQualityKey, "ultra");
    LogCapture log;
    EXPECT_EQ(storedQuality(text), RenderQuality::High) << "a string where a level belongs";
    EXPECT_TRUE(log.contains("graphicsQuality"));
}

TEST(RenderQualityTest, NamesRoundTripAndEachLevelCostsMoreThanTheOneBelow) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High}) {
        RenderQuality parsed = RenderQuality::Low;
        ASSERT_TRUE(parseQuality(qualityName(q), parsed));
        EXPECT_EQ(parsed, q);
    }
    // A failed parse must leave the caller's value as it was, so a caller can preset a default.
    RenderQuality untouched = RenderQuality::Medium;
    EXPECT_FALSE(parseQuality("ultra", untouched));
    EXPECT_EQ(untouched, RenderQuality::Medium);
    const QualityProfile low = qualityProfile(RenderQuality::Low), medium = qualityProfile(RenderQuality::Medium),
                         high = qualityProfile(RenderQuality::High);
    EXPECT_EQ(low.shadowMapSize, 0) << "low draws no shadow map";
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.particleFraction, medium.particleFraction);
    EXPECT_LT(medium.particleFraction, high.particleFraction);
    EXPECT_LT(low.sceneryDetail, medium.sceneryDetail);
    EXPECT_LT(medium.sceneryDetail, high.sceneryDetail);
}

class QualityInTheSceneTest : public EngineFixture {};

TEST_F(QualityInTheSceneTest, LowQualityBearsFewerParticlesAndAChangeShowsAtOnce) {
    const char* scene = R"({"objects": [{"name": "Dust", "components": [
        {"type": "ParticleSystem", "emissionRate": 200, "lifetime": 10, "burstCount": 40, "maxParticles": 10000}]}]})";
    auto countAfterOneSecond = [&](int level) {
        recreate(testConfig());
        // Stored before the scene loads, so the effect runs at this level from its first particle.
        store().setInt(std::string(kGraphicsQualityKey), level);
        loadScene(scene);
        stepSeconds(1);
        return object("Dust").getComponent<ParticleSystem>()->particleCount();
    };
    const int low = countAfterOneSecond(0), high = countAfterOneSecond(2);
    // Full emission gives about 200 * 1 + 40 = 240; with a lifetime of 10 s none have expired, and
    // the cap of 10000 is far off.
    EXPECT_GT(high, 200);
    EXPECT_LT(low, high / 2);
    EXPECT_GT(low, 0) << "low still shows the effect";

    // The engine is still running at level 2 here; the service must report the new level with no
    // reload and no frame stepped.
    store().setInt(std::string(kGraphicsQualityKey), 0);
    EXPECT_EQ(engine->service<RenderService>().quality(), RenderQuality::Low);
}

}  // namespace
}  // namespace ks::test
