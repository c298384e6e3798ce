/*
 * Sets up the content folder, engine and scene that the HUD tests share, and gives short ways to
 * read the result. Building the fixture writes the files and starts an engine on them; a test then
 * fills the store and calls openRace(), which hands back the controller. Calling start() again
 * swaps in a new engine and store on the same folder, so references from before it must not be
 * used afterwards. The helpers that read slots and objects look them up by path in the loaded
 * scene and therefore come after openRace().
 */
#pragma once
// HudFixture: a small race HUD scene ("Race") with the HUD controller, its reference bag, the
// seven panel slots, the result panels and the driving canvases, in a content folder whose scene
// index also names every scene a HUD button can lead to, so a test reads which one was loaded.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {

// Store keys and their integer values, set before or expected after a step.
using Keys = std::map<std::string, int>;

// Component fields name other objects by path, so renaming a child here means changing the strings
// that point to it, including those in the tests. The order of "panels" gives the slot numbers: S4
// is the fifth entry and is slot 4. Panels and notices that tests expect to see appear start with
// "active": false; objects without that entry start active, Ads321 among them.
inline const char* kHudScene = R"({"objects": [
  {"name": "ObjectReferences", "components": [
     {"type": "UIController",
      "panels": ["ObjectReferences/Slots/S0", "ObjectReferences/Slots/S1", "ObjectReferences/Slots/S2",
                 "ObjectReferences/Slots/S3", "ObjectReferences/Slots/S4", "ObjectReferences/Slots/S5",
                 "ObjectReferences/Slots/S6"],
      "adsCall321Panel": "ObjectReferences/Ads321",
      "levelComplete": "ObjectReferences/Complete",
      "double_reward_btn": "ObjectReferences/Complete/Double",
      "double_reward_StuntMode_buton": "ObjectReferences/StuntComplete/Double",
      "StuntModeRewardText": "ObjectReferences/StuntComplete/Reward",
      "double_reward_btn_multiPlayer": "ObjectReferences/MultiplayerWin/Double",
      "reward_objective": ["Tracks open", "Modes open", "Upgrades open"],
      "reward_text": "ObjectReferences/Notice/Text",
      "stick_image": "ObjectReferences/Throws",
      "butnImageSelected": "ObjectReferences/Pause/ButtonMarker",
      "tiltImageSelected": "ObjectReferences/Pause/TiltMarker",
      "music_state_text": "ObjectReferences/Pause/MusicState",
      "rateUsUrl": "https://example.org/kickstand"},
     {"type": "UIManager",
      "NotEnoughCoins": "ObjectReferences/NotEnoughCoins",
      "cash_text": "ObjectReferences/Complete/Cash",
      "MultiPlayer_cash_text": "ObjectReferences/MultiplayerWin/Figure/Cash",
      "tiltBtn": "ObjectReferences/Pause/Tilt", "simpleBtn": "ObjectReferences/Pause/Simple",
      "buttons_control": "ObjectReferences/Controls/Bike", "quadBike_ControlCanvas": "ObjectReferences/Controls/Atv",
      "tilt_control": "ObjectReferences/Controls/Tilt", "tiltQuadBikeControls": "ObjectReferences/Controls/AtvTilt",
      "tiltSimpleBikeControls": "ObjectReferences/Controls/BikeTilt"}],
   "children": [
     {"name": "Slots", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}, {"name": "S3"},
                                    {"name": "S4"}, {"name": "S5"}, {"name": "S6"}]},
     {"name": "Ads321"},
     {"name": "NotEnoughCoins", "active": false},
     {"name": "Complete", "active": false, "children": [
        {"name": "Cash", "components": [{"type": "Text"}]}, {"name": "Double"}]},
     {"name": "StuntComplete", "active": false, "children": [
        {"name": "Reward", "components": [{"type": "Text"}]}, {"name": "Double"}]},
     {"name": "MultiplayerWin", "active": false, "children": [
        {"name": "Figure", "children": [{"name": "Cash", "components": [{"type": "Text"}]}]}, {"name": "Double"}]},
     {"name": "Notice", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
     {"name": "Throws", "children": [{"name": "T0"}, {"name": "T1"}, {"name": "T2"}, {"name": "T3"}]},
     {"name": "Pause", "children": [
        {"name": "Tilt"}, {"name": "Simple"}, {"name": "ButtonMarker"}, {"name": "TiltMarker"},
        {"name": "MusicState", "components": [{"type": "Text"}]}]},
     {"name": "Controls", "children": [{"name": "Bike"}, {"name": "Atv"}, {"name": "Tilt"}, {"name": "AtvTilt"},
                                       {"name": "BikeTilt", "children": [{"name": "FreeRideHidden"}]}]}]}
]})";

// The constructor ends with start(), so a test that needs no settings file can use store() and
// openRace() straight away.
class HudFixture : public EngineFixture {
protected:
    HudFixture() {
        // Names that a scene change must find in the index. "Gameplay" and "GamePlay" are separate
        // entries, as both spellings occur as NextSceneName.
        const char* targets[] = {"MainMenu", "LoadingScreen", "LevelSelection", "LevelSelection_StuntMode",
                                 "GameModeSelection", "VehicleSelection", "ModeSelection", "Gameplay", "GamePlay",
                                 "Super VehicleSelection"};
        // The list is left open here, each target is appended with a leading comma, and "]}"
        // closes it when it is written. Race has index 0, MainMenu 1 and the tenth target 10.
        std::string index = R"({"scenes": [{"name": "Race", "index": 0, "file": "Race.json"})";
        int buildIndex = 1;
        for (const char* name : targets)
            index += R"(, {"name": ")" + std::string(name) + R"(", "index": )" + std::to_string(buildIndex++) +
                     R"(, "file": "Elsewhere.json"})";
        content.write("scenes/index.json", index + "]}");
        content.write("scenes/Race.json", kHudScene);
        // One file serves the ten targets, so a loaded target is told apart by its scene name and
        // not by its objects.
        content.write("scenes/Elsewhere.json", R"({"objects": [{"name": "Elsewhere"}]})");
        // The temporary folder holds just what is written into it, so the repository's ad settings
        // are copied in before the engine starts.
        std::ifstream ads(repositoryContent() / "settings" / "ads.json");
        std::stringstream text;
        text << ads.rdbuf();
        content.write("settings/ads.json", text.str());
        // Comes last, because the engine is pointed at the folder whose files are written above.
        start();
    }

    // A fresh engine (and store) on the fixture's content, optionally with a settings file.
    void start(const std::filesystem::path& storeFile = {}) {
        EngineConfig config = testConfig();
        config.contentDir = content.root;
        // The default empty path names no settings file; a real one lets a test read back what was
        // saved.
        config.storeFile = storeFile;
        recreate(config);
    }
    // Loads the HUD scene and runs its first frame; returns its controller.
    UIController& openRace() {
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and don't
        // compile in a function that returns a reference.
        EXPECT_TRUE(engine->scenes().loadSceneNow("Race"));
        stepFrames(1);
        // Dereferenced without a check, so the scene must keep a UIController on ObjectReferences.
        return *object("ObjectReferences").getComponent<UIController>();
    }
    // Gets the controller again without loading; "Race" must already be open.
    UIController& hud() { return *object("ObjectReferences").getComponent<UIController>(); }
    // The panel slot shown alone, -1 when none is, -2 when several are.
    int shownSlot() {
        int shown = -1;
        // The first active slot gives its number and a further one turns it into -2, which no
        // later slot can undo: S1 and S4 active give 1, then -2. The 7 matches the number of
        // "panels" in kHudScene.
        for (int k = 0; k < 7; ++k)
            if (object("ObjectReferences/Slots/S" + std::to_string(k)).activeSelf()) shown = shown == -1 ? k : -2;
        return shown;
    }
    // Reads the object's own flag and not its parents', so a child of a hidden panel can still
    // count as shown.
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    const std::string& activeScene() { return engine->scenes().activeSceneName(); }

    // The environment variable wins. Otherwise four parents are taken from this header's path:
    // tests/game/hud, tests/game, tests, then the root that holds content.
    static std::filesystem::path repositoryContent() {
        if (const char* dir = std::getenv("KS_CONTENT_DIR")) return dir;
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content";
    }

    // Exists before the constructor body runs and is kept across start() calls, so a settings file
    // placed in it outlasts the engine that wrote it.
    TempContent content;
};

}  // namespace ks::test
