/*
 * Waits after the race starts, then shows or hides the variant's controls once. The start clears
 * the check flag and schedules enableStick only for a stored variant above 0; enableStick sets the
 * flag, so further calls do nothing.
 */
#include "game/menus/mode_manager.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/ui_controller.h"

namespace ks {

void ModeManager::onCreate() { engine().store().setInt(keys::cycle, 1); }

void ModeManager::onStart() {
    check = false;
    if (engine().store().getInt(keys::currentMode, 0) > 0) callLater("enableStick", kDelay);
}

void ModeManager::enableStick() {
    if (check) return;
    // The variant is read again after the delay, so the stored value at that moment decides. The
    // branch for 0 serves calls that do not come from onStart's timer.
    mode = engine().store().getInt(keys::currentMode, 0);
    if (mode == 0) {
        if (UIController* hud = UIController::instance.get()) hud->activatingStick(0);
        show(mode_controls, false);
    } else {
        show(mode_controls, true);
    }
    check = true;
}

KS_REGISTER_COMPONENT(ModeManager) {
    type.field("mode", &ModeManager::mode)
        .field("mode_controls", &ModeManager::mode_controls)
        .field("check", &ModeManager::check)
        .op("enableStick", &ModeManager::enableStick);
}

}  // namespace ks
