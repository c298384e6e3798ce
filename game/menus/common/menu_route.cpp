/*
 * Chooses between leaving for a scene and telling the player it is not available. Both load
 * functions ask sceneInGame first and fall back to showComing; they differ only in whether the
 * scene loads directly or through the loading screen. showNotice uses the same panel for free
 * text.
 */
#include "game/menus/common/menu_route.h"

#include <string>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/scene_flow.h"
#include "game/menus/common/coming_panel.h"

namespace ks {

bool sceneInGame(Engine& engine, std::string_view scene) { return engine.content().sceneByName(scene) != nullptr; }

void showComing(Engine& engine, std::string_view feature) {
    if (ComingPanel* panel = engine.findComponent<ComingPanel>(true)) {
        panel->Show(std::string(feature));
        return;
    }
    Log::warning("menus: '" + std::string(feature) + "' is not in the game yet and this screen has no coming panel");
}

void showNotice(Engine& engine, std::string_view message) {
    if (ComingPanel* panel = engine.findComponent<ComingPanel>(true)) {
        panel->ShowMessage(std::string(message));
        return;
    }
    Log::warning("menus: no notice panel for '" + std::string(message) + "'");
}

bool loadOrShowComing(Engine& engine, std::string_view scene, std::string_view feature) {
    // Checked before loading, so an unknown name ends in a notice and false, with the current
    // screen kept.
    if (!sceneInGame(engine, scene)) {
        Log::info("menus: scene '" + std::string(scene) + "' is not in the game yet");
        showComing(engine, feature);
        return false;
    }
    // The scene manager's own answer is passed on, so false can also mean that a known scene did
    // not load.
    return engine.scenes().loadScene(scene);
}

bool handOffOrShowComing(Engine& engine, std::string_view scene, std::string_view feature) {
    if (!sceneInGame(engine, scene)) {
        Log::info("menus: scene '" + std::string(scene) + "' is not in the game yet");
        showComing(engine, feature);
        return false;
    }
    handOffThroughLoadingScreen(engine, scene);
    // True says only that the hand-off was requested; no result is read from it.
    return true;
}

}  // namespace ks
