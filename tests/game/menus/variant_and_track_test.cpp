// The classic-racing variant chooser, the track chooser, the variant controls in the race and the
// first classic race's cut scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/content.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/classic_mode_scene_handler.h"
#include "game/menus/mode_manager.h"
#include "game/menus/mode_selection.h"
#include "game/menus/track_selection.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

// Every test starts on the variant screen. Those that change a stored flag open the scene again,
// so that a newly started screen shows the flag's effect.
class VariantTest : public MenuFixture {
protected:
    void SetUp() override { open("ModeSelection"); }
    // Looks the component up on each call, because open() loads the scene anew and a reference
    // kept from before would belong to the old one.
    ModeSelection& variants() { return *engine->findComponent<ModeSelection>(); }
};

TEST_F(VariantTest, ALockedKnockoutKeepsThePreviousVariant) {
    struct Case {
        int knockout;
        const char* before;  // the variant chosen first
        const char* pressed;
        int stored;
    };
    // With Knockout at 0, pressing "2" after "1" leaves 1 stored, and after "0" leaves 0; with
    // Knockout at 1 the same press stores 2. The buttons must agree: with 1 stored, buttons 0 and
    // 2 take presses and button 1 does not.
    for (const Case& c : {Case{0, "1", "2", 1}, Case{0, "0", "2", 0}, Case{1, "1", "2", 2}, Case{1, "2", "0", 0}}) {
        SCOPED_TRACE(std::string("knockout ") + std::to_string(c.knockout) + ", " + c.before + " then " + c.pressed);
        store().setInt(keys::Knockout, c.knockout);
        open("ModeSelection");
        variants().btnEvents(c.before);
        variants().btnEvents(c.pressed);
        // The default of -1 keeps a variant that was never stored from passing as variant 0.
        EXPECT_EQ(store().getInt(keys::currentMode, -1), c.stored);
        // Each variant button takes presses except the selected one.
        for (size_t k = 0; k < variants().mode_buttons.size(); ++k)
            EXPECT_EQ(variants().mode_buttons[k]->interactable, int(k) != c.stored) << k;
    }
}

TEST_F(VariantTest, TheLevelGridOrItsComingNoticeAnswersEveryChoice) {
    press("Canvas/Choose/Mode1");
    stepFrames(1);
    // Until the level grids are in the game the press answers with the notice instead.
    if (engine->content().sceneByName("LevelSelection"))
        EXPECT_EQ(scene(), "LevelSelection");
    else
        EXPECT_TRUE(shown("Canvas/Coming"));
    // The choice is stored whichever way the press was answered, by the level grid or by the
    // notice.
    EXPECT_EQ(store().getInt(keys::currentMode, -1), 1);
}

TEST_F(VariantTest, OneVideoUnlocksKnockoutOnceAndOnlyWhenAdsAreReady) {
    EXPECT_TRUE(shown("Canvas/Choose/Unlock"));
    // Called directly, without the Unlock button, to reach the path where no video can be shown;
    // Knockout must stay 0.
    variants().showRewardedVideo();  // no initialised ad network in this run: no video, a notice says so
    EXPECT_EQ(store().getInt(keys::Knockout), 0);
    EXPECT_TRUE(shown("Canvas/Coming"));
    EXPECT_EQ(textAt("Canvas/Coming/Title"), "NO VIDEO RIGHT NOW\nPLEASE TRY AGAIN LATER");
    press("Canvas/Coming/Close");
    press("Canvas/Choose/Unlock");
    EXPECT_TRUE(shown("Canvas/Video"));
    // A reference to the service's own flag, so the test can both clear it and see it change.
    // GiveReward() pays while it is false and leaves it true, which is what stops a second
    // payment.
    auto& latch = engine->service<PluginsInitialization>().isRewarded;
    latch = false;
    variants().GiveReward();
    EXPECT_EQ(store().getInt(keys::Knockout), 1);
    EXPECT_FALSE(shown("Canvas/Video"));
    EXPECT_FALSE(shown("Canvas/Choose/Unlock"));
    EXPECT_TRUE(latch);
    // Set back to 0 so that a second payment would show as 1; the latch is still true, so the call
    // below must leave it at 0.
    store().setInt(keys::Knockout, 0);
    variants().GiveReward();  // the same video's action arriving twice pays once
    EXPECT_EQ(store().getInt(keys::Knockout), 0);
    // The lock is checked on a fresh screen for both values: 0 shows it, 1 hides it.
    open("ModeSelection");
    EXPECT_TRUE(shown("Canvas/Choose/Unlock"));
    store().setInt(keys::Knockout, 1);
    open("ModeSelection");
    EXPECT_FALSE(shown("Canvas/Choose/Unlock")) << "an unlocked knockout shows no lock";
}

TEST_F(VariantTest, ReturnGoesBackToTheVehicleScreen) {
    press("Canvas/Choose/Back");
    EXPECT_EQ(scene(), "VehicleSelection");
}

TEST_F(VariantTest, TheFirstRunTimeStampIsKeptOnceWritten) {
    // Held as a copy, so opening the scene again cannot change the value it is compared with.
    const std::string first = store().getString(keys::sysString);
    EXPECT_FALSE(first.empty());
    open("ModeSelection");
    EXPECT_EQ(store().getString(keys::sysString), first);
    EXPECT_GE(variants().calculateTimeDifference(), 0);
}

// These tests build small scenes from JSON, holding only the objects the component names, so each
// reference can be followed in the test itself.
class TrackTest : public MenuFixture {};

TEST_F(TrackTest, TheVideoOfferNamesTheTrackItUnlocks) {
    loadScene(R"({"objects": [{"name": "Tracks", "components": [{"type": "TrackSelection",
        "trackRvPanel": "Panel", "trackRvPanelText": "Panel/Text"}]},
        {"name": "Panel", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})");
    stepFrames(1);
    auto& tracks = *engine->findComponent<TrackSelection>();
    // The suffix is not simply the index plus one: 0 gives "0", 1 gives "2" and 2 gives "3".
    // Values outside the three tracks, here 5 and -1, give "0" as well.
    for (auto [temp, suffix] : {std::pair{0, "0"}, std::pair{1, "2"}, std::pair{2, "3"}, std::pair{5, "0"}, std::pair{-1, "0"}}) {
        // Set before the panel is shown, because the text checked below has to name this track.
        tracks.temp_track = temp;
        tracks.LockTrackRVPanel(true);
        EXPECT_EQ(textAt("Panel/Text"), std::string("WATCH A SHORT VIDEO AD TO UNLOCK TRACK - ") + suffix) << temp;
        EXPECT_TRUE(shown("Panel"));
        tracks.LockTrackRVPanel(false);
        EXPECT_FALSE(shown("Panel"));
    }
}

TEST_F(TrackTest, ReturnFollowsTheUnlockFlags) {
    struct Case {
        int currentMode, vehicleUpgrade, modeUnlock;
        const char* scene;
    };
    // Mode 2 returns to the mode screen even with ModeUnlock at 0. In the other cases ModeUnlock
    // decides first: at 0 the way leads to the vehicle screen whatever VehicleUpgrade holds. At 1,
    // VehicleUpgrade chooses between the mode screen (0) and the level screen (1).
    for (const Case& c : {Case{2, 1, 0, "ModeSelection"}, Case{0, 0, 1, "ModeSelection"}, Case{0, 1, 1, "LevelSelection"},
                          Case{0, 1, 0, "VehicleSelection"}, Case{1, 0, 0, "VehicleSelection"}}) {
        SCOPED_TRACE(std::to_string(c.currentMode) + std::to_string(c.vehicleUpgrade) + std::to_string(c.modeUnlock));
        loadScene(R"({"objects": [{"name": "Tracks", "components": [{"type": "TrackSelection"}]},
            {"name": "Coming", "active": false, "components": [{"type": "ComingPanel"}]}]})");
        stepFrames(1);
        // The flags are written after the scene has already run a frame, so these cases pass only
        // if the return reads the store when it is pressed.
        store().setInt(keys::currentMode, c.currentMode);
        store().setInt(keys::VehicleUpgrade, c.vehicleUpgrade);
        store().setInt(keys::ModeUnlock, c.modeUnlock);
        engine->findComponent<TrackSelection>()->btnEvents("return");
        stepFrames(1);
        if (engine->content().sceneByName(c.scene))
            EXPECT_EQ(scene(), c.scene);
        else
            EXPECT_TRUE(shown("Coming")) << "a scene still to come answers with the notice";
    }
}

TEST_F(TrackTest, ChoosingATrackMarksItAndStoresIt) {
    // The three marks are given by object name, and their order in the list is the index that
    // HighlightBtn() takes.
    loadScene(R"({"objects": [{"name": "Tracks", "components": [{"type": "TrackSelection",
        "selected_img": ["M0", "M1", "M2"]}]}, {"name": "M0"}, {"name": "M1"}, {"name": "M2"}]})");
    stepFrames(1);
    auto& tracks = *engine->findComponent<TrackSelection>();
    tracks.HighlightBtn(2);
    EXPECT_FALSE(shown("M0"));
    EXPECT_FALSE(shown("M1"));
    EXPECT_TRUE(shown("M2"));
    tracks.TrackSelect(7);  // no such track button: nothing changes
    // The scene sets up no track buttons, so the index must be rejected before it is used; the
    // selection keeps its 0 and the log names the number.
    EXPECT_EQ(tracks.selected_track, 0);
    EXPECT_TRUE(log->contains("no track 7"));
}

class RaceVariantControlsTest : public MenuFixture {
protected:
    // Call this after storing currentMode: the component already runs in the frame stepped here.
    // Each call loads the scene anew, so the delay starts over.
    void build() {
        loadScene(R"({"objects": [{"name": "Mode", "components": [{"type": "ModeManager", "mode_controls": "Controls"}]},
            {"name": "Controls", "active": false}]})");
        stepFrames(1);
    }
};

TEST_F(RaceVariantControlsTest, TheVariantsControlsAppearSevenSecondsIn) {
    for (int variant : {1, 2}) {
        SCOPED_TRACE(variant);
        store().setInt(keys::currentMode, variant);
        build();
        EXPECT_EQ(store().getInt(keys::cycle), 1);
        // With the delay of seven seconds, the controls are looked for at 6.8 s and again at 7.2
        // s; the margin of 0.2 s also absorbs the frame that build() has stepped.
        stepSeconds(ModeManager::kDelay - 0.2);
        EXPECT_FALSE(shown("Controls"));
        stepSeconds(0.4);
        EXPECT_TRUE(shown("Controls"));
        EXPECT_EQ(engine->findComponent<ModeManager>()->mode, variant);
    }
    store().setInt(keys::currentMode, 0);
    build();
    // A full second past the delay, so controls that were merely late would be visible by now.
    stepSeconds(ModeManager::kDelay + 1);
    EXPECT_FALSE(shown("Controls")) << "the plain variant has no extra controls";
    EXPECT_FALSE(engine->findComponent<ModeManager>()->check);
}

class ClassicCutSceneTest : public MenuFixture {};

TEST_F(ClassicCutSceneTest, TheFirstClassicRaceStartsFourSecondsAfterItsCutScene) {
    open("Classic Mode Cut Scene");
    // The first-run flag is already stored when the scene has opened, not only once the race
    // starts.
    EXPECT_EQ(store().getInt(keys::FirstRunClassicMode), 1);
    EXPECT_EQ(engine->findComponent<ClassicModeSceneHandler>()->nextSceneName, "Gameplay");
    EXPECT_FALSE(shown("Canvas/SkipButton"));
    // The scene must still be there at 3.8 s and be gone at 4.2 s, without any input.
    stepSeconds(ClassicModeSceneHandler::kWait - 0.2);
    EXPECT_EQ(scene(), "Classic Mode Cut Scene");
    stepSeconds(0.4);
    EXPECT_EQ(scene(), "Gameplay");
}

}  // namespace
}  // namespace ks::test
