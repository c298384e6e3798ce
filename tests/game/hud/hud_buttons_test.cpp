/*
 * Presses HUD buttons by name through UIController::btnEvents and checks what a press leaves
 * behind: stored keys, time scale, the visible slot, the audio pause, opened pages and the scene
 * asked for. Values go into the store before openRace loads the HUD scene, and the press follows
 * on the controller it returns. A press requests a scene change and the next frame carries it out,
 * so HUD state is read before a frame is stepped and the loaded scene after it. The button and
 * control tables call start() per row, which gives the row its own engine and store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/device.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/race/race_state.h"
#include "tests/game/hud/hud_fixture.h"

namespace ks::test {
namespace {

// Lies outside what shownSlot() can return (-2 to 6), so it can't be mistaken for a real reading.
constexpr int kUnchanged = -3;  // the slots are left as the scene had them (slot 0 after start-up)

// One row of the button table: the state before a press and what must hold after it. Rows are
// filled by position, so a field added in the middle shifts the values of the existing rows;
// nextScene sits last with a default because some rows leave it out.
struct ButtonCase {
    const char* label;
    const char* button;
    Keys before;         // stored before the press
    bool levelWon;       // the level-complete panel is up
    // Compared key by key: a key missing here is not checked, so a row also lists a value that has
    // to stay as it was.
    Keys after;          // stored after it
    double timeScale;    // after the press (every case starts paused at 0)
    // Compared only in rows that stay in "Race"; rows that leave carry 0 here without it being
    // checked.
    int slot;            // the slot shown alone afterwards
    const char* scene;   // the scene loaded at the end of the frame ("Race": none)
    // Empty skips the check. Retry rows that leave expect "GamePlay" and continue rows "Gameplay";
    // the strings are compared exactly, so the spelling matters.
    std::string nextScene = "";  // "NextSceneName" afterwards, when the case names one
};

class HudButtonsTest : public HudFixture {};

TEST_F(HudButtonsTest, EveryNamedButtonStoresItsKeysSetsTimeShowsItsSlotAndLoadsItsScene) {
    // Winning level 4 with mode1Level 5 is the frontier (selected level plus one equals
    // mode1Level), so home and continue raise mode1Level to 6. Replaying level 3 leaves it at 5,
    // though continue still selects 4. After level 29 the selection wraps to 0 while mode1Level
    // goes from 30 to 31. With MultiplayerMode at 1, home clears the race flags and leaves
    // mode1Level at 5 even on a won level. A multiplayer retry costs 200: 200 coins become 0 and
    // the loading screen follows, 199 stay 199 and so does the scene.
    const ButtonCase cases[] = {
        {"cross", "cross", {}, false, {}, 1, 0, "Race"},
        {"home after a multiplayer race clears the race flags", "home",
         {{keys::SelectedLevel, 4}, {keys::mode1Level, 5}, {keys::Race_Again, 1}, {keys::Next_Race, 1}, {keys::MultiplayerMode, 1}},
         true, {{keys::mode1Level, 5}, {keys::Race_Again, 0}, {keys::Next_Race, 0}, {keys::MultiplayerMode, 0}}, 1, 0, "MainMenu"},
        {"home after a won classic frontier level", "home", {{keys::SelectedLevel, 4}, {keys::mode1Level, 5}},
         true, {{keys::mode1Level, 6}}, 1, 0, "MainMenu"},
        {"map in a race", "map", {}, false, {}, 1, 0, "LevelSelection"},
        {"map in stunt", "map", {{keys::StuntMode, 1}}, false, {}, 1, 0, "LevelSelection_StuntMode"},
        {"retry", "retry", {{keys::GameRewardS, 50}}, false, {{keys::Retry, 1}, {keys::GameRewardS, 50}}, 1, 0,
         "LoadingScreen", "GamePlay"},
        {"multiplayer retry with exactly 200 coins", "retry", {{keys::MultiplayerMode, 1}, {keys::GameRewardS, 200}},
         false, {{keys::GameRewardS, 0}, {keys::Race_Again, 1}, {keys::Retry, 1}}, 1, 0, "LoadingScreen", "GamePlay"},
        {"multiplayer retry short of coins", "retry", {{keys::MultiplayerMode, 1}, {keys::GameRewardS, 199}},
         false, {{keys::GameRewardS, 199}, {keys::Race_Again, 0}}, 1, 0, "Race"},
        {"continue after the frontier level", "continue", {{keys::SelectedLevel, 4}, {keys::mode1Level, 5}}, true,
         {{keys::SelectedLevel, 5}, {keys::mode1Level, 6}}, 1, 0, "LoadingScreen", "Gameplay"},
        {"continue after a replayed level unlocks nothing", "continue", {{keys::SelectedLevel, 3}, {keys::mode1Level, 5}},
         true, {{keys::SelectedLevel, 4}, {keys::mode1Level, 5}}, 1, 0, "LoadingScreen", "Gameplay"},
        {"continue after the last level wraps", "continue", {{keys::SelectedLevel, 29}, {keys::mode1Level, 30}}, true,
         {{keys::SelectedLevel, 0}, {keys::mode1Level, 31}}, 1, 0, "LoadingScreen", "Gameplay"},
        {"music off", "music", {{keys::music, 0}}, false, {{keys::music, 1}}, 0, kUnchanged, "Race"},
        {"sound on", "sound", {{keys::sound, 1}}, false, {{keys::sound, 0}}, 0, kUnchanged, "Race"},
        {"button controls", "button", {{keys::controls, 1}}, false, {{keys::controls, 0}}, 0, kUnchanged, "Race"},
        {"tilt controls", "tilt", {{keys::controls, 0}}, false, {{keys::controls, 1}}, 0, kUnchanged, "Race"},
        {"dismiss", "dismiss", {}, false, {}, 1, 1, "Race"},
        {"pause", "pause", {}, false, {}, 0, 4, "Race"},
        {"resume", "resume", {}, false, {}, 1, 0, "Race"},
        {"modeSelection", "modeSelection", {}, false, {}, 1, 0, "GameModeSelection"},
        {"rateUs", "rateUs", {}, false, {{keys::rated, 1}}, 0, kUnchanged, "Race"},
        {"dismissRate", "dismissRate", {}, false, {}, 1, 1, "Race"},
        {"likeRate", "likeRate", {}, false, {{keys::rated, 1}}, 1, 1, "Race"},
        {"notavailable", "notavailable", {}, false, {}, 1, 0, "Race"},
        {"watchVideo", "watchVideo", {}, false, {}, 0, kUnchanged, "Race"},
        {"vehicle", "vehicle", {}, false, {}, 1, 0, "VehicleSelection"},
        {"mode", "mode", {}, false, {}, 1, 0, "ModeSelection"},
        {"an unknown name", "Pause", {}, false, {}, 0, kUnchanged, "Race"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh store per row: a MultiplayerMode of 1 left by an earlier row would turn later
        // plain rows into multiplayer ones.
        start();
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        // Written before openRace, so the controller finds these values when the scene starts.
        for (const auto& [key, value] : c.before) store().setInt(key, value);
        UIController& controller = openRace();
        object("ObjectReferences/Complete").setActive(c.levelWon);
        // -1 matches none of the slots 0 to 6, so it asks for no slot beside the complete panel.
        if (c.levelWon) controller.activatingPanels(-1);
        // Set after openRace has run its frame and right before the press, so a scale of 1
        // afterwards can only come from the button: resume reads 1, music leaves 0.
        engine->time().setTimeScale(0);

        // Names match exactly: "pause" shows slot 4, while "Pause" in the last row is unknown and
        // changes nothing that is checked.
        controller.btnEvents(c.button);
        // Read before the frame below, which may replace "Race" and its slot objects with another
        // scene.
        const double scaleAfterPress = engine->time().timeScale();
        const int slotAfterPress = c.slot == kUnchanged ? kUnchanged : shownSlot();
        // Carries out a pending scene load; without it activeScene() would still say "Race".
        stepFrames(1);

        EXPECT_EQ(activeScene(), c.scene);
        EXPECT_DOUBLE_EQ(scaleAfterPress, c.timeScale);
        if (c.slot != kUnchanged && std::string(c.scene) == "Race") {
            EXPECT_EQ(slotAfterPress, c.slot);
        }
        for (const auto& [key, value] : c.after) EXPECT_EQ(store().getInt(key), value) << key;
        if (!c.nextScene.empty()) {
            EXPECT_EQ(store().getString(keys::NextSceneName), c.nextScene);
        }
    }
}

// Checks the order inside a multiplayer retry: the price is taken, the store is written to disk
// and the race state is reset while the scene change is still pending, so the coins don't come
// back if the game ends in between.
TEST_F(HudButtonsTest, TheMultiplayerRetryHasSavedItsPriceBeforeTheSceneChanges) {
    const auto file = content.root / "settings.db";
    // Replaces the engine started by the constructor, which had no settings file, with one that
    // uses this path.
    start(file);
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    store().setInt(keys::MultiplayerMode, 1);
    store().setInt(keys::GameRewardS, 450);
    // Puts 450 on disk first. Reading 450 - 200 = 250 below then shows that the press itself
    // saved.
    store().save();
    UIController& controller = openRace();
    // Non-zero, so the reset to 0 checked at the end can be seen.
    engine->service<RaceState>().lap_counter_check = 2;

    controller.btnEvents("retry");
    // No frame has been stepped, so the file is read at the moment between the press and the scene
    // change.
    ASSERT_TRUE(engine->scenes().hasPendingChange());
    SettingsStore onDisk(file);  // what a crash right now would leave
    EXPECT_EQ(onDisk.getInt(keys::GameRewardS), 250);
    EXPECT_EQ(onDisk.getInt(keys::Race_Again), 1);
    EXPECT_EQ(engine->service<RaceState>().lap_counter_check, 0);
}

// One coin below the price of 200. The notice starts inactive in the scene, so finding it active
// means the press showed it.
TEST_F(HudButtonsTest, ANotEnoughCoinsRetryShowsTheNoticeAndStays) {
    store().setInt(keys::MultiplayerMode, 1);
    store().setInt(keys::GameRewardS, 199);
    UIController& controller = openRace();
    controller.btnEvents("retry");
    EXPECT_TRUE(shown("ObjectReferences/NotEnoughCoins"));
    EXPECT_FALSE(engine->scenes().hasPendingChange());
}

// No frame is stepped after the second press, so the pause has to be cleared by the press itself
// and not by the scene load that follows. The assertion after "pause" keeps the final check from
// passing on audio that was not paused at all.
TEST_F(HudButtonsTest, LeavingTheSceneClearsTheAudioPause) {
    for (const char* button : {"home", "map", "retry", "modeSelection", "vehicle", "mode"}) {
        SCOPED_TRACE(button);
        start();
        UIController& controller = openRace();
        controller.btnEvents("pause");
        ASSERT_TRUE(engine->service<AudioService>().paused());
        controller.btnEvents(button);
        EXPECT_FALSE(engine->service<AudioService>().paused());
    }
}

// The page address comes from rateUsUrl in the fixture's scene. The count is asserted first,
// because a fatal failure stops the test before element 0 of an empty list is read.
TEST_F(HudButtonsTest, TheRateButtonsOpenTheConfiguredStorePage) {
    UIController& controller = openRace();
    controller.btnEvents("likeRate");
    controller.btnEvents("newGame");  // no address configured: nothing opens
    ASSERT_EQ(engine->service<Device>().openedUrls().size(), 1u);
    EXPECT_EQ(engine->service<Device>().openedUrls()[0], "https://example.org/kickstand");
}

// A stored vehicle kind, control choice and free-ride flag with the HUD parts they must show. In
// controls, 0 means buttons and 1 means tilt, as the button and tilt rows of the table above store
// them.
struct ControlCase {
    const char* kind;
    int controls;
    bool freeRide;
    // bike buttons, ATV buttons, tilt, ATV tilt, bike tilt, its first child
    bool canvases[6];
    bool buttonMarker, tiltMarker;
    // True in the Bike rows and false in the Atv rows: the pause panel offers its two scheme
    // buttons for the bike but not for the ATV.
    bool schemeButtonsWhilePaused;
};

TEST_F(HudButtonsTest, TheControlChoiceShowsTheCanvasesAndMarkersOfTheVehicleKind) {
    // The last flag is the child's own active state, so it can be true under a hidden parent: with
    // Bike and controls 0, BikeTilt is off while its child stays on. Free ride turns that child
    // off, as the last row shows.
    const ControlCase cases[] = {
        {"Atv", 0, false, {false, true, false, false, false, true}, true, false, false},
        {"Atv", 1, false, {false, false, false, false, false, true}, false, true, false},
        {"Bike", 0, false, {true, false, false, false, false, true}, true, false, true},
        {"Bike", 1, false, {false, false, true, false, true, true}, false, true, true},
        {"Bike", 1, true, {false, false, true, false, true, false}, false, true, true},
    };
    // Same order as ControlCase::canvases, because one index walks both arrays.
    const char* canvases[] = {"Bike", "Atv", "Tilt", "AtvTilt", "BikeTilt", "BikeTilt/FreeRideHidden"};
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " controls " + std::to_string(c.controls) + (c.freeRide ? " free ride" : ""));
        start();
        // No button is pressed before the canvases are checked, so they must follow from these
        // stored values when the scene opens.
        store().setString(keys::vehicleSelection, c.kind);
        store().setInt(keys::controls, c.controls);
        store().setInt(keys::FreeMode, c.freeRide ? 1 : 0);
        UIController& controller = openRace();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shown(std::string("ObjectReferences/Controls/") + canvases[i]), c.canvases[i]) << canvases[i];
        EXPECT_EQ(shown("ObjectReferences/Pause/ButtonMarker"), c.buttonMarker);
        EXPECT_EQ(shown("ObjectReferences/Pause/TiltMarker"), c.tiltMarker);
        controller.btnEvents("pause");
        EXPECT_EQ(shown("ObjectReferences/Pause/Tilt"), c.schemeButtonsWhilePaused);
        EXPECT_EQ(shown("ObjectReferences/Pause/Simple"), c.schemeButtonsWhilePaused);
    }
}

// Starts from a store without a music value, which shows as "ON". In the button table a press
// turns a stored 0 into 1, shown here as "OFF", and the second press brings it back.
TEST_F(HudButtonsTest, TheMusicToggleSpellsOutTheStoredChoice) {
    UIController& controller = openRace();
    EXPECT_EQ(hudText(&object("ObjectReferences/Pause/MusicState")), "ON");
    controller.btnEvents("music");
    EXPECT_EQ(hudText(&object("ObjectReferences/Pause/MusicState")), "OFF");
    controller.btnEvents("music");
    EXPECT_EQ(hudText(&object("ObjectReferences/Pause/MusicState")), "ON");
}

}  // namespace
}  // namespace ks::test
