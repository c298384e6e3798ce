/*
 * Puts the stored choices back to those of a first race and opens the lesson's start screen. The
 * stored vehicle kind is left as it is, and tutorialApplies later needs it to be a bike or a quad.
 */
#include "game/modes/tutorial/tutorial_replay.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(TutorialReplay) {
    type.field("sceneName", &TutorialReplay::sceneName).op("WatchTutorialAgain", &TutorialReplay::WatchTutorialAgain);
}

void TutorialReplay::WatchTutorialAgain() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("click");
    SettingsStore& store = engine().store();
    // The lesson is the classic career's first race: every other mode flag off.
    for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::SuperMode, keys::MultiplayerMode, keys::AdvetureMode})
        store.setInt(flag, 0);
    store.setInt(keys::currentMode, 0);
    store.setInt(keys::SelectedLevel, 0);
    store.deleteKey(keys::TutorialDone);
    // Mode, level and lesson flag are all written before the scene change, because the racing
    // scene reads them when it decides whether the lesson applies.
    store.save();
    engine().time().setTimeScale(1);
    if (!engine().scenes().loadScene(sceneName)) {
        Log::warning("TutorialReplay: scene '" + sceneName + "' is not in the scene list; the lesson starts at once");
        engine().scenes().loadScene("Gameplay");
    }
}

}  // namespace ks
