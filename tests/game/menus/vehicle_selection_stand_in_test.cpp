/*
 * Checks where the vehicle screen leads for each stored game mode and what its card shows. A mode
 * case fills the settings store, opens the screen, compares rideTarget() with the expected name
 * and then presses Ride to see the scene really reached. Each mode case begins with recreate(), so
 * a flag set by one mode cannot colour the next. A second test covers the ways out other than
 * Ride.
 */
#include "game/menus/vehicle_selection_stand_in.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/content.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

class VehicleStandInTest : public MenuFixture {};

// Where "ride" goes for each mode the mode screen can store, and what the screen shows.
TEST_F(VehicleStandInTest, RideGoesWhereTheGarageWouldGo) {
    struct Case {
        const char* what;
        // The cases set at most one of these flags to 1; all zero means classic racing.
        int stunt, free, adventure, super, multiplayer;
        const char* target;  // "" = a mode still to come: the notice
        const char* modeLabel;
        bool variants;
    };
    const Case cases[] = {
        {"classic", 0, 0, 0, 0, 0, "LevelSelection", "CLASSIC RACING", true},
        {"stunt", 1, 0, 0, 0, 0, "LevelSelection_StuntMode", "STUNTS", false},
        {"free ride", 0, 1, 0, 0, 0, "Gameplay", "FREE RIDE", false},
        {"adventure", 0, 0, 1, 0, 0, "LevelSelection_AdventureMode 1", "ADVENTURE", false},
        {"super heroes", 0, 0, 0, 1, 0, "LevelSelection", "SUPER HEROES RACING", false},
        {"one rival", 0, 0, 0, 0, 1, "Gameplay", "ONE-ON-ONE RACE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recreate(testConfig());
        store().setString(keys::vehicleSelection, "Atv");
        store().setInt(keys::StuntMode, c.stunt);
        store().setInt(keys::FreeMode, c.free);
        store().setInt(keys::AdvetureMode, c.adventure);
        store().setInt(keys::SuperMode, c.super);
        store().setInt(keys::MultiplayerMode, c.multiplayer);
        open("VehicleSelection");
        EXPECT_EQ(textAt("Canvas/Main/Card/Kind"), "QUAD BIKE");
        EXPECT_EQ(textAt("Canvas/Main/Card/Mode"), c.modeLabel);
        EXPECT_EQ(shown("Canvas/Main/Variants"), c.variants);
        // The reference belongs to the open scene, so it is used only before Ride is pressed,
        // which may replace that scene.
        auto& garage = *engine->findComponent<VehicleSelectionStandIn>();
        // Checked apart from the press, since the name must be right even when its scene is not in
        // the content and the press can only bring up the notice.
        EXPECT_EQ(garage.rideTarget(), c.target);
        press("Canvas/Main/Ride");
        const std::string target = c.target;
        // For "Gameplay" the press lands in the loading scene first, and the real destination
        // waits in the store under NextSceneName.
        if (target == "Gameplay") {
            EXPECT_EQ(scene(), "LoadingScreen") << "the rival race and free ride start through the loading scene";
            EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
        } else if (!target.empty() && engine->content().sceneByName(target)) {
            EXPECT_EQ(scene(), target);
        } else {
            // Without a scene to go to, the screen stays and the notice must be closable.
            EXPECT_EQ(scene(), "VehicleSelection");
            EXPECT_TRUE(shown("Canvas/Coming")) << "a press on a mode still to come answers";
            press("Canvas/Coming/Close");
            EXPECT_FALSE(shown("Canvas/Coming"));
        }
    }
}

TEST_F(VehicleStandInTest, BackAndTheVariantsLeaveTheScreen) {
    for (auto [button, target] : {std::pair{"Canvas/Main/Back", "GameModeSelection"},
                                  std::pair{"Canvas/Main/Variants", "ModeSelection"}}) {
        // Opened again for each button, because the previous press has left the screen.
        open("VehicleSelection");
        press(button);
        EXPECT_EQ(scene(), target);
    }
    open("Super VehicleSelection");
    press("escape");
    // The key press is given one frame before the check, which the button presses above do
    // without.
    stepFrames(1);
    EXPECT_EQ(scene(), "GameModeSelection") << "Esc goes back too";
}

}  // namespace
}  // namespace ks::test
