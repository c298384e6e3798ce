/*
 * Looks up the HUD parts, preferring the named object and falling back when it or its component is
 * absent.
 */
#include "game/race/race_hud.h"

#include "engine/core/engine.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"

namespace ks {

UIController* raceHudController(Engine& engine) {
    if (SceneObject* references = engine.find("ObjectReferences"))
        if (auto* controller = references->getComponent<UIController>()) return controller;
    return UIController::instance.get();
}

UIManager* raceHudReferences(Engine& engine) {
    if (SceneObject* references = engine.find("ObjectReferences"))
        if (auto* manager = references->getComponent<UIManager>()) return manager;
    // The fallback here searches the scene, whereas the controller's uses its static instance.
    return engine.findComponent<UIManager>();
}

}  // namespace ks
