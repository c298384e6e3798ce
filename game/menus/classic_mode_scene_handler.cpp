/*
 * Runs a short timed screen and then moves on to the scene named in its data. onStart does the
 * immediate work and starts loadAfterWait, which resets the time scale and asks the menu router
 * for the scene.
 */
#include "game/menus/classic_mode_scene_handler.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/services/screen_awake.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_route.h"

namespace ks {

void ClassicModeSceneHandler::onStart() {
    engine().store().setInt(keys::FirstRunClassicMode, 1);
    screenAwake(engine()).keepAwake(true);
    playClick();
    show(SkipButton, false);
    show(LoadingSceen, true);
    startRoutine(loadAfterWait());
}

Routine ClassicModeSceneHandler::loadAfterWait() {
    // The wait runs on real time because the time scale is reset only afterwards; a scaled wait
    // would not end at scale 0.
    co_await realSeconds(kWait);
    engine().time().setTimeScale(1);
    // "THE RACE" is the name the notice shows when the scene index lacks nextSceneName.
    loadOrShowComing(engine(), nextSceneName, "THE RACE");
}

KS_REGISTER_COMPONENT(ClassicModeSceneHandler) {
    type.field("LoadingSceen", &ClassicModeSceneHandler::LoadingSceen)
        .field("nextSceneName", &ClassicModeSceneHandler::nextSceneName)
        .field("SkipButton", &ClassicModeSceneHandler::SkipButton);
}

}  // namespace ks
