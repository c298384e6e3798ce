/*
 * Switches off the focus of other panels when this one is enabled and restores exactly those when
 * it is disabled.
 */
#include "game/menus/common/menu_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/hud/panel_focus.h"

namespace ks {

void MenuOverlay::onEnable() {
    rested.clear();
    for (PanelFocus* focus : engine().findComponents<PanelFocus>()) {
        // Focus that is already off is skipped, so closing this overlay does not wake panels that
        // another one put to rest. Focus on this object or on a parent of it stays on.
        if (&focus->object() == &object() || !focus->enabled() || object().isChildOf(focus->object())) continue;
        focus->setEnabled(false);
        rested.emplace_back(focus);
    }
}

void MenuOverlay::onDisable() {
    for (const Ref<PanelFocus>& focus : rested)
        if (PanelFocus* panel = focus.get()) panel->setEnabled(true);
    rested.clear();
}

KS_REGISTER_COMPONENT(MenuOverlay) {}

}  // namespace ks
