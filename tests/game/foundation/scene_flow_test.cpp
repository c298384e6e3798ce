/*
 * Runs the scene changes between splash, cut scene, loading screen, menu and race on a small set
 * of scenes written to a temporary folder. A hand-off stores the wanted scene's name under
 * NextSceneName and goes to the loading scene, which reads the name and moves on after its wait.
 * The tests load a scene, let game time pass or feed it a skip input, then check the active scene
 * and the stored name. The last test is separate and follows the countdown that turns its text
 * into a skip offer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/settings_keys.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

// Gives each test an engine that reads only the scenes written here, with helpers that advance the
// game and leave wall time for background loading.
class SceneFlowTest : public EngineFixture {
protected:
    // The files are written first, and the engine is then recreated with its content folder
    // pointing at them.
    void SetUp() override {
        // Names differ from file names, as with Gameplay and Race.json, so a scene has to be found
        // through this index. The index numbers matter too: the splash test depends on which scene
        // is number 1.
        content.write("scenes/index.json", R"({"scenes": [
            {"name": "MainMenu CutScene", "index": 0, "file": "CutScene.json"},
            {"name": "LoadingScreen", "index": 1, "file": "Loading.json"},
            {"name": "MainMenu", "index": 2, "file": "Menu.json"},
            {"name": "Gameplay", "index": 3, "file": "Race.json"},
            {"name": "Splash", "index": 4, "file": "Splash.json"}]})");
        content.write("scenes/CutScene.json",
                      R"({"objects": [{"name": "Director", "components": [{"type": "GameOnCutScene"}]}]})");
        content.write("scenes/Loading.json",
                      R"({"objects": [{"name": "Loader", "components": [{"type": "LoadNextScene"}]}]})");
        content.write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
        content.write("scenes/Race.json", R"({"objects": [{"name": "Track"}]})");
        // The OnEvent component runs LoadNextScene on its neighbour when the scene starts, so the
        // splash needs no call from the test.
        content.write("scenes/Splash.json", R"({"objects": [{"name": "Starter", "components": [
            {"type": "LoadScene"},
            {"type": "OnEvent", "start": [{"target": "Starter", "component": "LoadScene", "op": "LoadNextScene"}]}]}]})");
        EngineConfig config = testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    // Runs frames until `seconds` of game time have passed, giving background reads wall time.
    void runFor(double seconds) {
        const double end = engine->time().gameTime() + seconds;
        // The small tolerance stops rounding in the summed frame times from costing an extra
        // frame. Only game time ends the loop, so it must not be used while the game clock stands
        // still.
        while (engine->time().gameTime() + 1e-9 < end) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Lets a started background load finish.
    void settle() {
        // A machine busy with other test processes can starve the reading thread for a while.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // If the time limit passes, the helper simply returns and the caller's check of the active
        // scene reports the failure.
        while ((engine->scenes().hasPendingChange() || engine->scenes().isLoadingInBackground()) &&
               std::chrono::steady_clock::now() < giveUp) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // These frames run whatever the state, so a further change that begins just after the
        // first has settled is seen as well.
        for (int i = 0; i < 200; ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const std::string& active() { return engine->scenes().activeSceneName(); }
    TempContent content;
};

TEST_F(SceneFlowTest, TheLoadingSceneWaitsFourSecondsEvenForAnInstantLoad) {
    // Only requests the change: the name is stored at once, but the loading scene becomes active
    // with the next frame. The two waits then bracket four seconds, 3.9 being short of it and 3.9
    // + 0.2 = 4.1 past it.
    handOffThroughLoadingScreen(*engine, "Gameplay");
    EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
    stepFrames(1);
    ASSERT_EQ(active(), "LoadingScreen");
    runFor(3.9);
    EXPECT_EQ(active(), "LoadingScreen");
    runFor(0.2);
    settle();
    EXPECT_EQ(active(), "Gameplay");
}

TEST_F(SceneFlowTest, AnEmptyOrUnknownNameLeavesTheLoadingSceneUp) {
    // The last name would lead to an existing file if it were used as a path, yet it is no scene's
    // name, so it must be refused like the unknown one.
    for (const char* name : {"", "NoSuchScene", "../scenes/Race"}) {
        store().setString(keys::NextSceneName, name);
        ASSERT_TRUE(engine->scenes().loadSceneNow("LoadingScreen"));
        // Past the four-second wait, so the loading scene has had its chance to leave.
        runFor(4.5);
        settle();
        EXPECT_EQ(active(), "LoadingScreen") << "name '" << name << "'";
    }
    EXPECT_TRUE(log->contains("\"NextSceneName\" is empty"));
    EXPECT_TRUE(log->contains("no scene named 'NoSuchScene'"));
}

TEST_F(SceneFlowTest, TheCutSceneReachesTheMainMenu10Point2SecondsAfterItStarts) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("MainMenu CutScene"));
    // The checks bracket the moment of leaving: 10.1 is before it and 10.1 + 0.15 = 10.25 after
    // it. The next scene's name is already stored at the first check, and the 4.1 seconds further
    // on cover the loading scene's own wait.
    runFor(10.1);
    EXPECT_EQ(active(), "MainMenu CutScene");
    EXPECT_EQ(store().getString(keys::NextSceneName), "MainMenu");
    runFor(0.15);
    EXPECT_EQ(active(), "LoadingScreen");
    runFor(4.1);
    settle();
    EXPECT_EQ(active(), "MainMenu");
}

// Each skip input, given to the cut scene a second in, and how the game feeds it.
struct SkipInput {
    const char* label;
    // Takes the current real time so that an input can place a later event, as the click does with
    // its release.
    std::function<void(ScriptedInput&, double now)> give;
};

std::vector<SkipInput> skipInputs() {
    return {{"Enter", [](ScriptedInput& in, double) { in.tapKey("return"); }},
            {"Esc", [](ScriptedInput& in, double) { in.tapKey("escape"); }},
            {"Space", [](ScriptedInput& in, double) { in.tapKey("space"); }},
            {"gamepad A", [](ScriptedInput& in, double) { in.tapKey("joystick button 0"); }},
            {"gamepad Start", [](ScriptedInput& in, double) { in.tapKey("joystick button 7"); }},
            {"click", [](ScriptedInput& in, double now) {
                 in.mouseButton(0, true);
                 // The release is set 0.05 after the press, within the 0.1 seconds the tests run
                 // next.
                 in.mouseButton(0, false, now + 0.05);
             }},
            {"touch", [](ScriptedInput& in, double) { in.tap({400, 300}); }}};
}

TEST_F(SceneFlowTest, ASkipInputTakesTheCutSceneStraightToTheMainMenu) {
    for (const SkipInput& input : skipInputs()) {
        // Loaded afresh for each input, since the one before has left the cut scene.
        ASSERT_TRUE(engine->scenes().loadSceneNow("MainMenu CutScene"));
        runFor(1.0);
        input.give(engine->service<ScriptedInput>(), engine->time().realTime());
        runFor(0.1);
        settle();
        EXPECT_EQ(active(), "MainMenu") << input.label;
        // The skip must store the name as well, even though it does not stop at the loading scene.
        EXPECT_EQ(store().getString(keys::NextSceneName), "MainMenu") << input.label;
    }
}

TEST_F(SceneFlowTest, OtherKeysLeaveTheCutSceneToItsTimer) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("MainMenu CutScene"));
    runFor(1.0);
    for (const char* key : {"a", "left", "w", "c"}) engine->service<ScriptedInput>().tapKey(key);
    // In all 1.5 seconds, far short of the 10.2 at which the cut scene leaves by itself, so a
    // change here could only come from the keys.
    runFor(0.5);
    EXPECT_EQ(active(), "MainMenu CutScene");
}

TEST_F(SceneFlowTest, ASkipInputEndsTheStartSplashAtOnce) {
    for (const SkipInput& input : skipInputs()) {
        ASSERT_TRUE(engine->scenes().loadSceneNow("Splash"));
        runFor(1.0);
        // Shows that the splash is still up after a second, so the change checked below is due to
        // the input.
        ASSERT_EQ(active(), "Splash") << input.label;
        input.give(engine->service<ScriptedInput>(), engine->time().realTime());
        runFor(0.1);
        settle();
        // Build index 1 of this content is the loading scene.
        EXPECT_EQ(active(), "LoadingScreen") << input.label;
    }
}

class SkipCountdownTest : public EngineFixture {};

TEST_F(SkipCountdownTest, CountsThreeTwoOneZeroThenOffersSkip) {
    // The button starts inactive and the text at size 30, so the checks at the end can tell that
    // the timer changed both.
    loadScene(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "SkipText", "components": [{"type": "UiRect"}, {"type": "Text", "fontSize": 30}]},
            {"name": "SkipButton", "active": false, "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "Button"}]}]},
        {"name": "Timer", "components": [{"type": "CountDownTimer", "startText": "Canvas/SkipText",
                                          "SkipButton": "Canvas/SkipButton"}]}]})");
    auto* text = object("Canvas/SkipText").getComponent<Text>();
    std::vector<std::string> shown;
    double skipAt = -1;
    for (int frame = 0; frame < 300; ++frame) {
        stepFrames(1);
        // Adds a text only when it differs from the last one, so the list is the sequence of
        // changes and a wrong text shown for a single frame would appear in it.
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
        // Keeps only the first moment the button is on; -1 means not yet.
        if (skipAt < 0 && object("Canvas/SkipButton").activeSelf()) skipAt = engine->time().gameTime();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Skip In : 3", "Skip In : 2", "Skip In : 1", "Skip In : 0", "Skip"}));
    EXPECT_NEAR(skipAt, 3.0, 2.0 / 60);
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_TRUE(object("Canvas/SkipButton").getComponent<Button>()->isInteractable());
}

}  // namespace
}  // namespace ks::test
