#include "game/foundation/progressbar_scene_loader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void progressbarsceneloader::onStart() {
    if (engine().store().getInt(keys::UserConsent) == 1) {
        if (SceneObject* bar = loadingbar.get()) bar->setActive(true);
        if (SceneObject* consent = concentpanel.get()) consent->setActive(false);
    } else if (SceneObject* consent = concentpanel.get()) {
        consent->setActive(true);
    }
}

void progressbarsceneloader::loadscene(const std::string& name) {
    if (Slider* bar = slider.get()) bar->setValue(0);
    if (SceneObject* canvas = canvas1.get()) canvas->setActive(true);
    // The level menu's index is stored as "SelectedLevel" by the level grid.
    if (Text* text = leveltxt.get())
        text->text = "Level:" + std::to_string(engine().store().getInt(keys::SelectedLevel) + 1);
    beginload(name);
}

void progressbarsceneloader::beginload(const std::string& name) {
    asyncoper = engine().scenes().loadSceneAsync(name);
}

void progressbarsceneloader::onFrame() {
    if (!asyncoper) return;
    if (asyncoper->isDone() || asyncoper->failed()) {
        asyncoper.reset();
        callLater("disableme", kHideDelay);
        return;
    }
    // The design adds a tenth of the frame time to the progress; the bar itself stays in 0..1.
    const double value = asyncoper->progress() + 0.1 * engine().time().deltaTime();
    if (Slider* bar = slider.get()) bar->setValue(static_cast<float>(std::clamp(value, 0.0, 1.0)));
}

void progressbarsceneloader::disableme() {
    if (SceneObject* canvas = canvas1.get(); canvas && canvas->activeSelf()) canvas->setActive(false);
}

KS_REGISTER_COMPONENT(progressbarsceneloader) {
    type.field("slider", &progressbarsceneloader::slider)
        .field("canvas1", &progressbarsceneloader::canvas1)
        .field("leveltxt", &progressbarsceneloader::leveltxt)
        .field("concentpanel", &progressbarsceneloader::concentpanel)
        .field("loadingbar", &progressbarsceneloader::loadingbar)
        .op("loadscene", &progressbarsceneloader::loadscene)
        .op("beginload", &progressbarsceneloader::beginload)
        .op("disableme", &progressbarsceneloader::disableme);
}

}  // namespace ks
