/*
 * Walks the mode selection scene from the vehicle kind through that kind's modes to the opponent
 * roster, and checks the flags left in the store and the scene reached. A chosen mode is not
 * applied at once but a frame later, so the tests step extra frames before they read flags or
 * press a button on the next panel. Many tests preset keys to a value the screen doesn't write,
 * which tells an untouched key from one set to 0. Reopening the scene builds a new component, so
 * modes() looks it up on each call.
 */
#include "game/menus/new_mode_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

class NewModeSelectionTest : public MenuFixture {
protected:
    void SetUp() override { open("GameModeSelection"); }
    NewModeSelection& modes() { return *engine->findComponent<NewModeSelection>(); }
};

// The keys a mode press writes, with a value no press writes, so an unwritten key shows.
constexpr int kUntouched = 9;
// The order here must match expected[] in the mode test, because the two are compared index by
// index.
const char* const kModeKeys[] = {keys::SimpleCharacter, keys::SuperCharacter, keys::StuntMode, keys::FreeMode,
                                 keys::AdvetureMode,    keys::SuperMode,      keys::MultiplayerMode};

TEST_F(NewModeSelectionTest, EachModeWritesItsFlagsAndOpensItsScreen) {
    struct Case {
        int mode;
        int simple, super, stunt, free, adventure, superMode, multiplayer;  // kUntouched: left alone
        const char* scene;
    };
    // Modes 1 to 5 write all seven flags, clearing those of the other modes. Mode 6 leaves the two
    // character keys alone, as the roster choice sets them later, and 0 and 7 lie outside the
    // table and write nothing.
    const Case cases[] = {
        {1, 1, 0, 0, 0, 0, 0, 0, "VehicleSelection"},
        {2, 1, 0, 1, 0, 0, 0, 0, "VehicleSelection"},
        {3, 1, 0, 0, 1, 0, 0, 0, "VehicleSelection"},
        {4, 1, 0, 0, 0, 1, 0, 0, "VehicleSelection"},
        {5, 0, 1, 0, 0, 0, 1, 0, "Super VehicleSelection"},
        {6, kUntouched, kUntouched, 0, 0, 0, 0, 1, "GameModeSelection"},
        {0, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, "GameModeSelection"},
        {7, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, "GameModeSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        open("GameModeSelection");
        // The marks are set after open() and before the presses, so anything the scene writes
        // while opening is overwritten and only the choice shows.
        for (const char* key : kModeKeys) store().setInt(key, kUntouched);
        // One life is stored so that mode 4's refill to 3 is visible, while the other modes must
        // leave the 1 as it is.
        store().setInt(keys::AM_Lives, 1);
        press("Canvas/Kind/Bike");
        modes().ModeSelection(c.mode);
        EXPECT_EQ(store().getInt(keys::StuntMode), kUntouched) << "the table applies one frame after the press";
        stepFrames(2);
        const int expected[] = {c.simple, c.super, c.stunt, c.free, c.adventure, c.superMode, c.multiplayer};
        for (size_t k = 0; k < std::size(kModeKeys); ++k) EXPECT_EQ(store().getInt(kModeKeys[k]), expected[k]) << kModeKeys[k];
        EXPECT_EQ(store().getInt(keys::AM_Lives), c.mode == 4 ? 3 : 1);
        EXPECT_EQ(scene(), c.scene);
        // Mode 6 stays in the scene and swaps panels. The roster offers the bike because
        // "Canvas/Kind/Bike" was pressed before the mode was chosen.
        if (c.mode == 6) {
            EXPECT_TRUE(shown("Canvas/Opponent"));
            EXPECT_FALSE(shown("Canvas/BikeModes"));
            EXPECT_TRUE(shown("Canvas/Opponent/SimpleBike"));
            EXPECT_FALSE(shown("Canvas/Opponent/SimpleAtv"));
        }
    }
}

TEST_F(NewModeSelectionTest, StuntAfterSuperHeroesLeavesNoSuperFlagBehind) {
    press("Canvas/Kind/Atv");
    modes().ModeSelection(5);
    stepFrames(2);
    // Mode 5 has left for another scene, so this one is opened again before modes() can find a
    // component. The kind isn't pressed a second time, so "Atv" below must have survived in the
    // store.
    open("GameModeSelection");
    modes().ModeSelection(2);
    stepFrames(2);
    EXPECT_EQ(store().getInt(keys::SuperMode), 0);
    EXPECT_EQ(store().getInt(keys::SuperCharacter), 0);
    EXPECT_EQ(store().getString(keys::vehicleSelection), "Atv");
}

TEST_F(NewModeSelectionTest, TheRivalRaceNeedsMoreThan200Coins) {
    struct Case {
        int coins;
        bool super;
        bool refused;
    };
    // 200 and 201 sit on either side of the limit: exactly 200 is refused and 201 goes through,
    // for both the simple and the super roster.
    for (const Case& c : {Case{199, false, true}, Case{200, false, true}, Case{201, false, false}, Case{200, true, true},
                          Case{201, true, false}}) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.super ? " super" : " simple"));
        open("GameModeSelection");
        store().setInt(keys::GameRewardS, c.coins);
        store().setInt(keys::MultiPlayerChar, kUntouched);
        store().setString(keys::NextSceneName, "");
        press("Canvas/Kind/Bike");
        press("Canvas/BikeModes/Multiplayer");
        // press() steps one frame, and the mode applies one frame after its press, so this further
        // step makes sure the roster is up before it is used.
        stepFrames(1);
        press(c.super ? "Canvas/Opponent/SuperBike" : "Canvas/Opponent/SimpleBike");
        // The roster is recorded whether or not the coins suffice.
        EXPECT_EQ(store().getInt(keys::SimpleCharacter), c.super ? 0 : 1);
        EXPECT_EQ(store().getInt(keys::SuperCharacter), c.super ? 1 : 0);
        EXPECT_EQ(store().getInt(keys::GameRewardS), c.coins) << "the mode screen charges nothing";
        if (c.refused) {
            EXPECT_TRUE(shown("Canvas/NotEnoughCoins"));
            EXPECT_EQ(scene(), "GameModeSelection");
            // A refusal leaves the preset 9 in place, while an accepted choice writes 0 for the
            // simple roster or 1 for the super one.
            EXPECT_EQ(store().getInt(keys::MultiPlayerChar), kUntouched);
            press("Canvas/NotEnoughCoins/Close");
            EXPECT_FALSE(shown("Canvas/NotEnoughCoins"));
        } else {
            EXPECT_EQ(scene(), "LoadingScreen");
            EXPECT_EQ(store().getString(keys::NextSceneName), c.super ? "Super VehicleSelection" : "VehicleSelection");
            EXPECT_EQ(store().getInt(keys::MultiPlayerChar), c.super ? 1 : 0);
        }
    }
}

TEST_F(NewModeSelectionTest, StepsGoBackOneAtATime) {
    // A kind is already stored when the scene opens, yet the kind panel is still expected first.
    store().setString(keys::vehicleSelection, "Atv");
    open("GameModeSelection");
    EXPECT_TRUE(shown("Canvas/Kind"));
    press("Canvas/Kind/Atv");
    EXPECT_TRUE(shown("Canvas/AtvModes"));
    EXPECT_TRUE(shown("Canvas/ModeTitle"));
    press("Canvas/AtvModes/Multiplayer");
    stepFrames(1);
    EXPECT_TRUE(shown("Canvas/Opponent/SimpleAtv"));
    EXPECT_FALSE(shown("Canvas/Opponent/SimpleBike"));
    press("Canvas/Opponent/Back");
    EXPECT_FALSE(shown("Canvas/Opponent"));
    EXPECT_TRUE(shown("Canvas/AtvModes")) << "back from the roster returns to the stored kind's modes";
    press("Canvas/AtvModes/Back");
    EXPECT_TRUE(shown("Canvas/Kind"));
    EXPECT_FALSE(shown("Canvas/AtvModes"));
    press("Canvas/Kind/Back");
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(NewModeSelectionTest, ANextRaceOpensStraightOnTheRosterOnce) {
    store().setInt(keys::Next_Race, 1);
    open("GameModeSelection");
    EXPECT_TRUE(shown("Canvas/Opponent"));
    // The fallback of 7 shows that the key was written back to 0 and not removed. That reset is
    // what keeps the second open() off the roster.
    EXPECT_EQ(store().getInt(keys::Next_Race, 7), 0);
    open("GameModeSelection");
    EXPECT_FALSE(shown("Canvas/Opponent"));
}

TEST_F(NewModeSelectionTest, EscapeClosesTheTopmostPanelFirst) {
    // Ten coins are below the limit, so choosing an opponent brings up the notice as the fourth
    // layer.
    store().setInt(keys::GameRewardS, 10);
    press("Canvas/Kind/Bike");
    press("Canvas/BikeModes/Multiplayer");
    stepFrames(1);
    press("Canvas/Opponent/SimpleBike");
    // The escapes are counted from the notice; without it, each expected panel would be off by
    // one.
    ASSERT_TRUE(shown("Canvas/NotEnoughCoins"));
    // Each entry is the panel uncovered by one escape: closing the notice reveals the roster, then
    // the bike modes, then the kind.
    const char* const expectedAfterEachEscape[] = {"Canvas/Opponent", "Canvas/BikeModes", "Canvas/Kind"};
    for (const char* panel : expectedAfterEachEscape) {
        press("escape");
        stepFrames(1);
        EXPECT_TRUE(shown(panel)) << panel;
    }
    EXPECT_FALSE(shown("Canvas/NotEnoughCoins"));
}

}  // namespace
}  // namespace ks::test
