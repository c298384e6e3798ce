#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/settings_keys.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

class SceneFlowTest : public EngineFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes": [
            {"name": "MainMenu CutScene", "index": 0, "file": "CutScene.json"},
            {"name": "LoadingScreen", "index": 1, "file": "Loading.json"},
            {"name": "MainMenu", "index": 2, "file": "Menu.json"},
            {"name": "Gameplay", "index": 3, "file": "Race.json"}]})");
        content.write("scenes/CutScene.json",
                      R"({"objects": [{"name": "Director", "components": [{"type": "GameOnCutScene"}]}]})");
        content.write("scenes/Loading.json",
                      R"({"objects": [{"name": "Loader", "components": [{"type": "LoadNextScene"}]}]})");
        content.write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
        content.write("scenes/Race.json", R"({"objects": [{"name": "Track"}]})");
        EngineConfig config = testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    // Runs frames until `seconds` of game time have passed, giving background reads wall time.
    void runFor(double seconds) {
        const double end = engine->time().gameTime() + seconds;
        while (engine->time().gameTime() + 1e-9 < end) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Lets a started background load finish.
    void settle() {
        // A machine busy with other test processes can starve the reading thread for a while.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((engine->scenes().hasPendingChange() || engine->scenes().isLoadingInBackground()) &&
               std::chrono::steady_clock::now() < giveUp) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 200; ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const std::string& active() { return engine->scenes().activeSceneName(); }
    TempContent content;
};

TEST_F(SceneFlowTest, TheLoadingSceneWaitsFourSecondsEvenForAnInstantLoad) {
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
    for (const char* name : {"", "NoSuchScene", "../scenes/Race"}) {
        store().setString(keys::NextSceneName, name);
        ASSERT_TRUE(engine->scenes().loadSceneNow("LoadingScreen"));
        runFor(4.5);
        settle();
        EXPECT_EQ(active(), "LoadingScreen") << "name '" << name << "'";
    }
    EXPECT_TRUE(log->contains("\"NextSceneName\" is empty"));
    EXPECT_TRUE(log->contains("no scene named 'NoSuchScene'"));
}

TEST_F(SceneFlowTest, TheCutSceneReachesTheMainMenu10Point2SecondsAfterItStarts) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("MainMenu CutScene"));
    runFor(10.1);
    EXPECT_EQ(active(), "MainMenu CutScene");
    EXPECT_EQ(store().getString(keys::NextSceneName), "MainMenu");
    runFor(0.15);
    EXPECT_EQ(active(), "LoadingScreen");
    runFor(4.1);
    settle();
    EXPECT_EQ(active(), "MainMenu");
}

class SkipCountdownTest : public EngineFixture {};

TEST_F(SkipCountdownTest, CountsThreeTwoOneZeroThenOffersSkip) {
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
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
        if (skipAt < 0 && object("Canvas/SkipButton").activeSelf()) skipAt = engine->time().gameTime();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Skip In : 3", "Skip In : 2", "Skip In : 1", "Skip In : 0", "Skip"}));
    EXPECT_NEAR(skipAt, 3.0, 2.0 / 60);
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_TRUE(object("Canvas/SkipButton").getComponent<Button>()->isInteractable());
}

}  // namespace
}  // namespace ks::test
