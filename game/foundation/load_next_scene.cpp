#include "game/foundation/load_next_scene.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/slider.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void LoadNextScene::onStart() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopAllCues();
    startedAt = engine().time().gameTime();
    callLater("OnClickBtn", kHandOffDelay);
}

void LoadNextScene::onFrame() {
    Slider* slider = bar.get();
    if (!slider) return;
    const double waited = std::clamp((engine().time().gameTime() - startedAt) / kHandOffDelay, 0.0, 1.0);
    const double loaded = load ? load->progress() : 0.0;
    slider->setValue(static_cast<float>(0.5 * waited + 0.5 * loaded));
}

void LoadNextScene::OnClickBtn() {
    sceneName = engine().store().getString(keys::NextSceneName);
    // The name comes from the saved store: it is looked up in the scene index and never used as a
    // path. An unknown name leaves the loading scene up, as it always has, but says why.
    if (sceneName.empty()) {
        Log::warning("LoadNextScene: \"NextSceneName\" is empty; staying on the loading screen");
        return;
    }
    if (!engine().content().sceneByName(sceneName)) {
        Log::warning("LoadNextScene: no scene named '" + sceneName + "'; staying on the loading screen");
        return;
    }
    load = engine().scenes().loadSceneAsync(sceneName);
}

KS_REGISTER_COMPONENT(LoadNextScene) {
    type.field("sceneName", &LoadNextScene::sceneName).field("bar", &LoadNextScene::bar).op("OnClickBtn", &LoadNextScene::OnClickBtn);
}

}  // namespace ks
