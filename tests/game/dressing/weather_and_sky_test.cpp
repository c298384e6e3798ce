/*
 * Checks how the selected level and the mode flags decide which sky, sun and weather objects are
 * active. dress() rebuilds the engine, writes the settings, loads the scene and only then wakes
 * the dresser; the tests read the active flags and the lighting resolved from the render service.
 * Weather comes in two stages, the intro cameras' at once and the race's after a delay, so the
 * tests step time between readings. The last test repeats the check on a real race scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/light_rig.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_lighting.h"
#include "game/dressing/weather_and_sky_box_manager.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "tests/game/racing_scene_fixture.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Three levels (day clear, night rain, dusk fog), three skies naming their rigs, three suns and
// three weathers; the skies are listed in rig order for the simple career and reversed for the
// super-hero career.
constexpr const char* kDressing = R"({"objects": [
  {"name": "Root", "components": [{"type": "LevelManager", "levels": [
      {"DayAndNightmode": 0, "weather": 0}, {"DayAndNightmode": 2, "weather": 1}, {"DayAndNightmode": 1, "weather": 2},
      {"DayAndNightmode": 7, "weather": 9}]}],
   "children": [
    {"name": "Skies", "children": [
      {"name": "Day", "active": false, "components": [{"type": "RenderSettings", "lightRig": 0}]},
      {"name": "Dusk", "active": false, "components": [{"type": "RenderSettings", "lightRig": 1}]},
      {"name": "Night", "active": false, "components": [{"type": "RenderSettings", "lightRig": 2}]}]},
    {"name": "Suns", "children": [
      {"name": "Day", "components": [{"type": "DirectionalLight"}]},
      {"name": "Dusk", "active": false, "components": [{"type": "DirectionalLight"}]},
      {"name": "Night", "active": false, "components": [{"type": "DirectionalLight"}]}]},
    {"name": "Weather", "children": [
      {"name": "Clear", "active": false},
      {"name": "Rain", "active": false, "components": [{"type": "WeatherLook", "wetness": 0.8, "fogScale": 0.5}]},
      {"name": "Fog", "active": false, "components": [{"type": "WeatherLook", "fogScale": 0.2}]}]},
    {"name": "IntroWeather", "children": [{"name": "Clear", "active": false}, {"name": "Rain", "active": false},
                                          {"name": "Fog", "active": false}]},
    {"name": "Dresser", "active": false, "components": [{"type": "WeatherAndSkyBoxManager", "levelManager": "Root",
      "Skyboxes": ["Root/Skies/Day", "Root/Skies/Dusk", "Root/Skies/Night"],
      "Super_Skyboxes": ["Root/Skies/Night", "Root/Skies/Dusk", "Root/Skies/Day"],
      "DayAndNightLight": ["Root/Suns/Day", "Root/Suns/Dusk", "Root/Suns/Night"],
      "Weathers": ["Root/Weather/Clear", "Root/Weather/Rain", "Root/Weather/Fog"],
      "Env1CamWeathers": ["Root/IntroWeather/Clear", "Root/IntroWeather/Rain", "Root/IntroWeather/Fog"]}]}]}]})";

// The position in this list is the rig index and matches the order of Skyboxes and
// DayAndNightLight in the scene, so one k serves for both the name and the rig.
const char* const kRigNames[] = {"Day", "Dusk", "Night"};
const char* const kWeatherNames[] = {"Clear", "Rain", "Fog"};

class LevelDressingTest : public EngineFixture {
protected:
    // The dresser is inactive in the scene, so the level, the mode flag and the seed are in place
    // before its component wakes. A null modeFlag writes no flag, which gives the simple career;
    // the seed matters for the super-hero career's random sky.
    void dress(int level, const char* modeFlag = nullptr, uint64_t seed = 1) {
        EngineConfig config = testConfig();
        config.seed = seed;
        recreate(config);
        store().setInt(keys::SelectedLevel, level);
        if (modeFlag) store().setInt(modeFlag, 1);
        loadScene(kDressing);
        object("Root/Dresser").setActive(true);
        stepFrames(1);
    }
    // The rig index of the sky the scene now draws with, or -1 without one.
    int skyRig() {
        const RenderSettings* settings = engine->service<RenderService>().settings();
        return settings ? settings->lightRig : -1;
    }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
};

TEST_F(LevelDressingTest, TheLevelTablesDayAndNightIndexChoosesTheSkyAndTheSunAndItsWeatherFollows) {
    struct Case {
        int level, rig, weather;
    };
    // Each case repeats a record of the scene's level table: level 1 holds DayAndNightmode 2 and
    // weather 1, so it must show the Night sky, the Night sun and Rain.
    for (const Case c : {Case{0, 0, 0}, Case{1, 2, 1}, Case{2, 1, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        dress(c.level);
        EXPECT_EQ(skyRig(), c.rig);
        // The Day sun is already on in the scene, so a night or dusk level passes only if the
        // dresser also switches that sun off.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shown(std::string("Root/Suns/") + kRigNames[k]), k == c.rig) << kRigNames[k] << " sun";
            EXPECT_EQ(shown(std::string("Root/Skies/") + kRigNames[k]), k == c.rig) << kRigNames[k] << " sky";
        }
        // The lighting drawn is the rig's, lit by the rig's own sun.
        const SceneLighting lit = resolveLighting(engine->service<RenderService>().settings(),
                                                  engine->service<RenderService>().light(), nullptr);
        const LightRig& rig = lightRig(c.rig);
        EXPECT_EQ(engine->service<RenderService>().light(), object(std::string("Root/Suns/") + kRigNames[c.rig]).getComponent<DirectionalLight>());
        if (c.weather == 0) {
            EXPECT_FLOAT_EQ(lit.skyTop.b, rig.skyTop.b);
            EXPECT_FLOAT_EQ(lit.fog.z, rig.fogEnd);
        }

        const std::string intro = std::string("Root/IntroWeather/") + kWeatherNames[c.weather];
        const std::string race = std::string("Root/Weather/") + kWeatherNames[c.weather];
        EXPECT_TRUE(shown(intro)) << "the intro cameras' weather shows at once";
        EXPECT_FALSE(shown(race));
        // Readings at about 3.8 s and 4.2 s bracket the 4 s delay.
        stepSeconds(3.8);
        EXPECT_FALSE(shown(race));
        stepSeconds(0.4);
        EXPECT_TRUE(shown(race)) << "the race's weather 4 s later";
        // Resolved again now that the race's weather is on; lit still holds the lighting from
        // before it, so the two can be compared.
        const SceneLighting wet = resolveLighting(engine->service<RenderService>().settings(),
                                                  engine->service<RenderService>().light(), nullptr);
        if (c.weather == 1) {
            EXPECT_LT(wet.lightColor.r, lit.lightColor.r) << "rain dims the sun";
        }
        if (c.weather == 2) {
            EXPECT_LT(wet.fog.z, lit.fog.z * 0.5f) << "fog comes in close";
        }
    }
}

TEST_F(LevelDressingTest, TheSuperHeroCareerDrawsItsSkyOnEveryLoadAndStuntAndFreeRideKeepTheScenesOwn) {
    std::set<int> rigs;
    // Level 0 alone would give rig 0 each time, so a second rig in the set proves that the sky did
    // not simply follow the level. Fixed seeds keep the twelve draws repeatable.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        dress(0, keys::SuperMode, seed);
        rigs.insert(skyRig());
        EXPECT_TRUE(shown("Root/Suns/Day")) << "the sun still follows the level's index";
    }
    EXPECT_GT(rigs.size(), 1u) << "a random sky of the list, not the level's";
    EXPECT_EQ(rigs.count(-1), 0u);

    for (const char* flag : {keys::StuntMode, keys::FreeMode}) {
        SCOPED_TRACE(flag);
        // In the simple career level 1 brings the Night sky, the Night sun and, after 4 s, Rain.
        // Stepping 4.5 s shows that the delayed weather is left out here too.
        dress(1, flag);
        EXPECT_EQ(skyRig(), -1);
        EXPECT_TRUE(shown("Root/Suns/Day"));
        stepSeconds(4.5);
        EXPECT_FALSE(shown("Root/Weather/Rain"));
    }
}

TEST_F(LevelDressingTest, IndicesTheListsDoNotHaveLeaveTheSceneAsItIs) {
    dress(3);  // rig 7, weather 9
    EXPECT_EQ(skyRig(), -1);
    EXPECT_TRUE(shown("Root/Suns/Day")) << "the scene's sun is not switched off for a rig that does not exist";
    // The weather list has three entries, so index 9 is out of range as well; the wait runs past
    // the 4 s delay so that the late switch has had its turn.
    stepSeconds(4.5);
    EXPECT_FALSE(log->warnings().empty());
    dress(40);  // no such level
    EXPECT_TRUE(shown("Root/Suns/Day"));
    EXPECT_TRUE(log->contains("no level record 40"));
}

class RaceDressingTest : public RacingSceneFixture {};

// openRace is wrapped because a fatal assertion inside a helper only leaves the helper; without
// the wrapper the test would carry on after a failed opening.
TEST_F(RaceDressingTest, ANightRainLevelOfTheShippedTableRacesAtNightInTheRain) {
    // Level 11 of the table ("SelectedLevel" 10): night and rain.
    ASSERT_NO_FATAL_FAILURE(openRace("Bike", 10));
    stepSeconds(4.5);
    const RenderSettings* sky = engine->service<RenderService>().settings();
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->lightRig, lightRigIndex("night"));
    EXPECT_GT(sky->wetness, 0.0f);
    // activeInHierarchy also needs every parent to be on, so this fails if the rain is switched on
    // under a hidden group.
    EXPECT_TRUE(object("Gameplay/Dressing/Weather/Rain").activeInHierarchy());
    EXPECT_FALSE(object("Gameplay/Sun").activeSelf()) << "the day sun is off at night";
}

}  // namespace
}  // namespace ks::test
