/*
 * Tests the result panels of the real racing scene. The fixture stores a vehicle and a level and
 * loads the scene; each test then switches a panel on and waits while its buttons come in. One
 * test covers the final state of the buttons on all six panels, the other presses Continue and
 * checks the saved progress and the hand-off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/press.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// The racing scene's own panels, as the content generator writes them.
class GameplayPanelsTest : public EngineFixture {
protected:
    // Vehicle and level are stored before the load so that the race starts with them.
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, 4);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(2);
    }
    static constexpr const char* kResults = "Gameplay/ObjectReferences/Results/";
};

TEST_F(GameplayPanelsTest, EveryResultPanelBringsInItsButtons) {
    struct Case {
        const char* panel;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {"LevelComplete", {"Home", "Retry", "Continue", "DoubleReward"}},
        {"LevelFail", {"Home", "Map", "Retry"}},
        {"LevelComplete1", {"Home", "Retry", "Continue"}},
        {"LevelFail1", {"Home", "Retry"}},
        {"LevelComplete_MultiPlayer", {"Home", "Retry", "NextRace", "DoubleReward"}},
        {"LevelFail_MultiPlayer", {"Home", "Retry", "NextRace"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string panel = std::string(kResults) + c.panel;
        object(panel).setActive(true);
        // Allows half a second plus 0.8 for each button: 3.7 seconds for four, 2.1 for two.
        stepSeconds(0.5 + 0.8 * c.buttons.size());
        for (const char* name : c.buttons) {
            SceneObject& button = object(panel + "/" + name);
            EXPECT_TRUE(button.activeSelf()) << name;
            // The buttons slide in, so a position near 0 shows that the movement has finished.
            EXPECT_NEAR(button.transform().localPosition().y, 0.0f, 0.5f) << name;
            EXPECT_TRUE(button.getComponent<Button>()->isInteractable()) << name;
        }
        // Switched off again so that the next panel is tested without this one over it.
        object(panel).setActive(false);
    }
}

TEST_F(GameplayPanelsTest, PressingContinueOnAWonFrontierLevelUnlocksTheNextAndHandsOffToIt) {
    // With SelectedLevel 4 from the fixture this is the furthest level reached, so winning it
    // raises both values by one: 5 to 6 and 4 to 5.
    store().setInt(keys::mode1Level, 5);
    // Game time stands still as on a paused game, so the buttons have to come in without it. The
    // four seconds below exceed the 3.7 allowed for this panel's four buttons.
    engine->time().setTimeScale(0);
    object(std::string(kResults) + "LevelComplete").setActive(true);
    stepSeconds(4);
    ASSERT_TRUE(pressNamed(*engine, std::string(kResults) + "LevelComplete/Continue"));
    EXPECT_EQ(store().getInt(keys::mode1Level), 6);
    EXPECT_EQ(store().getInt(keys::SelectedLevel), 5);
    EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
    // The press must undo the zero set above.
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
    // No frame has run since the press, so the change is requested but not yet carried out.
    EXPECT_TRUE(engine->scenes().hasPendingChange());
}

}  // namespace
}  // namespace ks::test
