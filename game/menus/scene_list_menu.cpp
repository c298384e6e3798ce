/*
 * Starts a race straight from a plain menu. Both play buttons go through playRace and differ only
 * in the vehicle kind they pass. It writes the mode, character, vehicle and level choices to the
 * settings store before the loading screen takes over, so they are in place when the gameplay
 * scene starts.
 */
#include "game/menus/scene_list_menu.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void SceneListMenu::onStart() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->switchCue(cues::musicBG);
}

void SceneListMenu::playRace(const char* vehicleKind) {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("click");
    SettingsStore& store = engine().store();
    // The racing choice of the mode screen: all five mode flags written together.
    store.setInt(keys::StuntMode, 0);
    store.setInt(keys::FreeMode, 0);
    store.setInt(keys::SuperMode, 0);
    store.setInt(keys::MultiplayerMode, 0);
    store.setInt(keys::AdvetureMode, 0);
    // The two character flags are written as a pair, so a super character chosen earlier does not
    // stay set.
    store.setInt(keys::SimpleCharacter, 1);
    store.setInt(keys::SuperCharacter, 0);
    store.setInt(keys::currentMode, 0);
    store.setString(keys::vehicleSelection, vehicleKind);
    store.setInt(keys::SelectedLevel, level);
    // Returns time to normal speed, so a scale changed earlier is not carried into the race.
    engine().time().setTimeScale(1);
    handOffThroughLoadingScreen(engine(), scenes::Gameplay);
}

void SceneListMenu::playBikeRace() { playRace(vehicle_kind::Bike); }
void SceneListMenu::playAtvRace() { playRace(vehicle_kind::Atv); }
void SceneListMenu::quitGame() { engine().requestQuit(); }

KS_REGISTER_COMPONENT(SceneListMenu) {
    type.field("level", &SceneListMenu::level)
        .op("playBikeRace", &SceneListMenu::playBikeRace)
        .op("playAtvRace", &SceneListMenu::playAtvRace)
        .op("quitGame", &SceneListMenu::quitGame);
}

}  // namespace ks
