/*
 * Follows the racing scene from the intro flight to GO, once without input, once for each way to
 * skip and once for a retry. SetUp only prepares the settings; a test calls open when its own
 * settings are in place, because the scene is loaded there. Progress is read from three signs:
 * whether the intro's instance exists, which countdown child is active, and whether the race
 * manager's start_timer is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/press.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// The racing scene as it ships: the intro flight of the raced circuit, its skip button, and the
// race start waiting for it.
class RaceIntroTest : public EngineFixture {
protected:
    void SetUp() override {
        recreate(testConfig());
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, 0);
        // A returning player: the first race's lesson was seen and holds nothing back.
        store().setInt(keys::TutorialDone, 1);
    }
    // Kept apart from SetUp so that a test can still change settings or rebuild the engine before
    // the scene loads.
    void open() {
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(1);
        ASSERT_TRUE(RaceManager::Instance);
    }
    // The countdown step on show, -1 for none.
    int countdownStep() {
        SceneObject* display = RaceManager::Instance->ready_start.get();
        // The display can be active itself under a hidden canvas, so the whole chain of parents is
        // asked. After that a child's own flag is enough.
        if (!display || !display->activeInHierarchy()) return -1;
        for (size_t i = 0; i < display->childCount(); ++i)
            if (display->child(i).activeSelf()) return static_cast<int>(i);
        // The display can be on show with none of its steps active, which counts as no step as
        // well.
        return -1;
    }
    bool released() { return RaceManager::Instance->start_timer; }
    // The intro's flight length, seconds, and the race start's fixed parts after it.
    static constexpr double kFlight = 5.5, kDelay = 1.0, kCountdown = 4.5;
};

TEST_F(RaceIntroTest, WithoutInputTheFlightEndsAndTheCountdownFollowsWithinItsLength) {
    open();
    ASSERT_TRUE(CanvasOn_OFF::instance) << "the raced circuit's intro runs";
    SceneObject* hud = PlayersSpawnManager::instance->Gameplay_UI_FullCanvas.get();
    ASSERT_NE(hud, nullptr);
    // The probes sit close to each change: 5.2 s is before the flight's end at 5.5 s and 5.7 s is
    // after it. One more second gives 6.7 s, past the first step at 6.5 s, and the last 4.5 s give
    // 11.2 s, past GO at 11.0 s.
    stepSeconds(kFlight - 0.3);
    EXPECT_TRUE(CanvasOn_OFF::instance) << "the flight is still on";
    EXPECT_FALSE(hud->activeSelf()) << "no race HUD over the flight";
    EXPECT_EQ(countdownStep(), -1);
    stepSeconds(0.5);
    EXPECT_FALSE(CanvasOn_OFF::instance) << "the flight's end hands the race over";
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(PlayersSpawnManager::instance->bike_camera->activeSelf()) << "the chase camera films again";
    stepSeconds(kDelay);
    EXPECT_EQ(countdownStep(), 0) << "3 shows one second after the flight";
    EXPECT_FALSE(released());
    stepSeconds(kCountdown);
    EXPECT_TRUE(released()) << "GO within the flight, the short delay and the countdown";
}

TEST_F(RaceIntroTest, EverySkipStartsTheCountdownAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; the engine
        // is passed in, since each case has a new one.
        void (*skip)(Engine&);
    };
    const Case cases[] = {
        {"the skip button", [](Engine& e) { EXPECT_TRUE(pressNamed(e, "SkipIntro")); }},
        {"Enter", [](Engine& e) { e.service<ScriptedInput>().tapKey("return"); }},
        {"Space", [](Engine& e) { e.service<ScriptedInput>().tapKey("space"); }},
        {"a click", [](Engine& e) { e.service<ScriptedInput>().tap(Vec2(300, 300)); }},
        {"pad A", [](Engine& e) { e.service<ScriptedInput>().tapKey("joystick button 0"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each skip needs a flight that is still running, so the engine is rebuilt and the vehicle
        // and tutorial settings are written again before the load.
        recreate(testConfig());
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::TutorialDone, 1);
        open();
        // Half a second into a flight of 5.5 s, the intro cannot have ended by itself when the
        // skip arrives.
        stepSeconds(0.5);
        c.skip(*engine);
        stepFrames(2);
        EXPECT_FALSE(CanvasOn_OFF::instance) << "skipped";
        EXPECT_TRUE(PlayersSpawnManager::instance->bike_camera->activeSelf());
        stepSeconds(kDelay);
        EXPECT_EQ(countdownStep(), 0);
        stepSeconds(kCountdown);
        EXPECT_TRUE(released());
    }
}

TEST_F(RaceIntroTest, ARetriedRaceSkipsItsIntro) {
    // The flag must be stored before open, so that it is there when the scene loads.
    store().setInt(keys::Retry, 1);
    open();
    stepFrames(1);
    EXPECT_FALSE(CanvasOn_OFF::instance);
    // 1.0 + 4.5 + 0.1 gives 5.6 s. If the flight were played first, GO would come only at about 11
    // s and the check would fail.
    stepSeconds(kDelay + kCountdown + 0.1);
    EXPECT_TRUE(released()) << "a retry reaches GO in the countdown's time";
}

}  // namespace
}  // namespace ks::test
