/*
 * Supplies four small scene components and registers them, which ties their fields and operations
 * to names that scene data can use. Two register nothing because they have no settings.
 */
#include "game/foundation/small_scene_components.h"

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

void TurnOnNextScene::CheckAnimationComplete() {
    if (SceneObject* flag = nextLevelFlag.get()) flag->setActive(true);
}

void DestroyOnLoad::onCreate() { object().destroy(); }

void loadFromResources::onStart() {
    // Tested first, so a missing template costs a warning and the scene starts without the object.
    if (!engine().content().hasTemplate(kTemplate)) {
        Log::warning(std::string("loadFromResources: the template \"") + kTemplate + "\" is not packaged");
        return;
    }
    engine().instantiate(TemplateRef{kTemplate});
}

KS_REGISTER_COMPONENT(TurnOnNextScene) {
    type.field("nextLevelFlag", &TurnOnNextScene::nextLevelFlag)
        .op("CheckAnimationComplete", &TurnOnNextScene::CheckAnimationComplete);
}
KS_REGISTER_COMPONENT(DestroyOnLoad) {}
KS_REGISTER_COMPONENT(loadFromResources) {}
KS_REGISTER_COMPONENT(OnEvent) {
    // The registered names differ from the members, since onEnable and its siblings are already
    // methods here.
    type.field("start", &OnEvent::start)
        .field("onEnable", &OnEvent::onEnableEvents)
        .field("onDisable", &OnEvent::onDisableEvents)
        .field("onDestroy", &OnEvent::onDestroyEvents);
}

}  // namespace ks
