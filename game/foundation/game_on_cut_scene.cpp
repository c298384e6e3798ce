#include "game/foundation/game_on_cut_scene.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/cut_scene_skip.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void GameOnCutScene::onStart() {
    engine().service<Device>().setScreenSleepAllowed(false);
    if (auto* audio = AudioManagerMy::audioInstance.get()) {
        audio->stopMusic(cues::musicBG);
        audio->stopMusic(cues::StoryModeCutSceneSound);
    }
    startRoutine(toMainMenu());
}

void GameOnCutScene::onFrame() {
    if (leaving || !cutSceneSkipPressed(engine().service<InputService>())) return;
    // A player who skips wants the menu now, not after the loading scene's four seconds.
    leaving = true;
    stopAllRoutines();
    engine().store().setString(keys::NextSceneName, scenes::MainMenu);
    engine().scenes().loadScene(scenes::MainMenu);
}

Routine GameOnCutScene::toMainMenu() {
    co_await seconds(time);
    engine().store().setString(keys::NextSceneName, scenes::MainMenu);
    co_await seconds(0.2);
    leaving = true;
    engine().scenes().loadScene(scenes::LoadingScreen);
}

KS_REGISTER_COMPONENT(GameOnCutScene) { type.field("time", &GameOnCutScene::time); }

}  // namespace ks
