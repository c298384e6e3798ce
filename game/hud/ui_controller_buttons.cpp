// UIController's named HUD buttons and the buttons that leave a panel or the race (pause, resume
// and the toggles are steps of PauseAndToggles). Every button that leaves a panel or a scene puts
// time back to normal.
#include <string_view>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/device.h"
#include "game/foundation/game_mode.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/promo/cp_plugin.h"
#include "game/hud/hud_rules.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/race_state.h"

namespace ks {

namespace {

// A balance of exactly 200 is enough and leaves 0; with 199 the race is not restarted.
constexpr int kMultiplayerRetryPrice = 200;

void normalTime(Engine& engine) { engine.time().setTimeScale(1); }

void unpauseAudio(Engine& engine) { engine.service<AudioService>().setPaused(false); }

// Turns 0 into 1 and 1 into 0, so it relies on the stored value being one of those two; a stored 2
// would become -1. The toggle steps flip first and then call the matching setting method, which
// reads the new value back from the store.
void flip(SettingsStore& store, const char* key) { store.setInt(key, 1 - store.getInt(key)); }

using ButtonStep = void (*)(UIController&, Engine&);

// One row of the table in btnEvents. The step is a plain function pointer, so its lambda can't
// capture anything; the controller and the engine are handed in on each press instead.
struct NamedButton {
    std::string_view name;
    ButtonStep step;
};

}  // namespace

// Compares the name with each row in order and runs the first exact, case-sensitive match. Adding
// a button takes only a new row here, plus the same spelling in whatever passes the name.
void UIController::btnEvents(const std::string& name) {
    static constexpr NamedButton buttons[] = {
        {"cross", [](UIController& hud, Engine& e) { normalTime(e); hud.activatingPanels(0); }},
        {"home",
         [](UIController& hud, Engine& e) {
             // Does nothing unless the level-complete panel is showing, so "home" can call it from
             // other panels too without unlocking a level.
             hud.OnLevelComplete();
             SettingsStore& store = e.store();
             // The replay, next-race and multiplayer flags are cleared before the main menu is
             // requested, so a choice made for the last race doesn't carry over into the next one.
             store.setInt(keys::Race_Again, 0);
             store.setInt(keys::Next_Race, 0);
             store.setInt(keys::MultiplayerMode, 0);
             hud.leaveTo(scenes::MainMenu, false);
         }},
        {"map",
         [](UIController& hud, Engine& e) {
             // Back to the grid after a win counts as leaving the won level, like "home": the
             // grid then shows the next level open instead of losing the win.
             hud.OnLevelComplete();
             // The mode is asked for while the race scene is still current, and it decides which
             // of the two level grids opens.
             const bool stunt = sceneMode(e).is(GameMode::Stunt);
             hud.leaveTo(stunt ? scenes::LevelSelectionStunt : scenes::LevelSelection, true);
         }},
        {"retry", [](UIController& hud, Engine&) { hud.retry(); }},
        {"continue", [](UIController& hud, Engine&) { hud.continueToNextLevel(); }},
        {"music", [](UIController& hud, Engine& e) { flip(e.store(), keys::music); hud.musicSetting(); }},
        {"sound", [](UIController& hud, Engine& e) { flip(e.store(), keys::sound); hud.soundSetting(); }},
        {"button", [](UIController& hud, Engine& e) { e.store().setInt(keys::controls, 0); hud.controlSetting(); }},
        {"tilt", [](UIController& hud, Engine& e) { e.store().setInt(keys::controls, 1); hud.controlSetting(); }},
        {"dismiss", [](UIController& hud, Engine& e) { normalTime(e); hud.activatingPanels(1); }},
        {"pause", [](UIController& hud, Engine&) { hud.pauseAndToggles.pause(hud); }},
        {"resume", [](UIController& hud, Engine&) { hud.pauseAndToggles.resume(hud); }},
        {"modeSelection", [](UIController& hud, Engine&) { hud.leaveTo(scenes::GameModeSelection, true); }},
        {"rateUs",
         [](UIController& hud, Engine& e) {
             hud.openStorePage(hud.rateUsUrl);
             // The flag is set by the press itself: openStorePage reports nothing back, so it
             // can't depend on the page having opened.
             e.store().setInt(keys::rated, 1);
         }},
        {"dismissRate", [](UIController& hud, Engine& e) { normalTime(e); hud.activatingPanels(1); }},
        {"likeRate",
         [](UIController& hud, Engine& e) {
             normalTime(e);
             hud.openStorePage(hud.rateUsUrl);
             e.store().setInt(keys::rated, 1);
             hud.activatingPanels(1);
         }},
        {"notavailable", [](UIController& hud, Engine& e) { normalTime(e); hud.activatingPanels(0); }},
        {"newGame", [](UIController& hud, Engine&) { hud.openStorePage(hud.newGameUrl); }},
        {"watchVideo", [](UIController&, Engine&) {}},
        {"crossAd",
         [](UIController&, Engine&) {
             // The promotion object may not exist, in which case the press has no effect.
             if (CPPlugin* promotion = CPPlugin::instance.get()) promotion->OpenURL();
         }},
        {"vehicle", [](UIController& hud, Engine&) { hud.leaveTo(scenes::VehicleSelection, false); }},
        {"mode", [](UIController& hud, Engine&) { hud.leaveTo(scenes::ModeSelection, false); }},
    };
    for (const NamedButton& button : buttons)
        if (button.name == name) return button.step(*this, engine());
}

// --- leaving

void UIController::leaveTo(const char* scene, bool withInterstitial) {
    // The audio pause and the time scale belong to the engine rather than to this scene, so a
    // button pressed while paused has to undo both before the next scene is requested.
    unpauseAudio(engine());
    normalTime(engine());
    engine().scenes().loadScene(scene);
    // The interstitial is asked for after the scene change has been requested, and a missing ads
    // wrapper doesn't stop the player from leaving.
    if (withInterstitial)
        if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

void UIController::continueToNextLevel() {
    // The unlock belongs to the level just won, so it is applied before the index moves on.
    OnLevelComplete();
    SettingsStore& store = engine().store();
    // nextLevelIndex picks the level to play from the one just won; the result has to be in the
    // store before the hand-off to the gameplay scene.
    store.setInt(keys::SelectedLevel, nextLevelIndex(store.getInt(keys::SelectedLevel)));
    normalTime(engine());
    handOffThroughLoadingScreen(engine(), scenes::Gameplay);
}

// Restarts the race through the loading screen. Outside multiplayer this is free; in multiplayer
// it costs coins, and too small a balance shows the NotEnoughCoins panel and keeps the player in
// the scene.
void UIController::retry() {
    SettingsStore& store = engine().store();
    // Retrying a won level still counts as a win, so the unlock is applied before anything here
    // moves on.
    if (levelComplete && levelComplete->activeInHierarchy()) OnLevelComplete();
    const bool multiplayer = sceneMode(engine()).is(GameMode::Multiplayer);
    // Other modes may leave at once; multiplayer starts from false and has to earn it by paying.
    // With 250 coins the balance drops to 50 and the race restarts.
    bool leaving = !multiplayer;
    if (multiplayer) {
        const int coins = store.getInt(keys::GameRewardS);
        if (coins >= kMultiplayerRetryPrice) {
            // Paid before the change is requested: the hand-off saves the store with the price taken.
            store.setInt(keys::GameRewardS, coins - kMultiplayerRetryPrice);
            store.setInt(keys::Race_Again, 1);
            leaving = true;
        } else if (UIManager* references = object().getComponent<UIManager>()) {
            show(references->NotEnoughCoins, true);
        }
    }
    unpauseAudio(engine());
    store.setInt(keys::Retry, 1);
    show(adsCall321Panel, true);
    normalTime(engine());
    // The counter sits in an engine service, not in this controller, so it is put back to zero
    // explicitly.
    engine().service<RaceState>().lap_counter_check = 0;
    if (leaving) handOffThroughLoadingScreen(engine(), scenes::GamePlay);
}

void UIController::openStorePage(const std::string& address) {
    // Without a configured address the button opens nothing.
    if (!address.empty()) engine().service<Device>().openUrl(address);
}

}  // namespace ks
