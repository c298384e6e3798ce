#include <gtest/gtest.h>

#include <string>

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
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, 4);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(2);
    }
    static constexpr const char* kResults = "Gameplay/ObjectReferences/Results/";
};

TEST_F(GameplayPanelsTest, TheLevelCompletePanelBringsInItsFourButtons) {
    SceneObject& complete = object(std::string(kResults) + "LevelComplete");
    complete.setActive(true);
    stepSeconds(3);
    for (const char* name : {"Home", "Retry", "Continue", "DoubleReward"}) {
        SceneObject& button = object(std::string(kResults) + "LevelComplete/" + name);
        EXPECT_TRUE(button.activeSelf()) << name;
        EXPECT_NEAR(button.transform().localPosition().y, 0.0f, 0.5f) << name;
        EXPECT_TRUE(button.getComponent<Button>()->isInteractable()) << name;
    }
}

}  // namespace
}  // namespace ks::test
