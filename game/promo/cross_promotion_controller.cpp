/*
 * Waits for the promotion plugin after the panel is enabled, moves the plugin's button to the
 * panel's layout rectangle, and shows it when the plugin's files are ready; disabling the panel
 * hides it. The work is a routine that spans many frames, so the plugin is looked up afresh after
 * the waits instead of keeping the first pointer.
 */
#include "game/promo/cross_promotion_controller.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/promo/cp_plugin.h"

namespace ks {

void CrossPromotionController::onEnable() { startRoutine(placeButton()); }

void CrossPromotionController::onDisable() {
    if (CPPlugin* plugin = CPPlugin::instance.get()) plugin->HideAdButton();
}

Routine CrossPromotionController::placeButton() {
    co_await until([] { return static_cast<bool>(CPPlugin::instance); });
    CPPlugin* plugin = CPPlugin::instance.get();
    if (!plugin) co_return;
    if (SceneObject* moreApps = plugin->moreAppsBtn.get()) moreApps->setActive(false);
    const UiRect* layout = adButtonRectTransform.get();
    SceneObject* button = plugin->adButton.get();
    UiRect* placed = button ? button->getComponent<UiRect>() : nullptr;
    // Without a layout or a button rectangle the button keeps its own place, and the routine still
    // goes on to show it.
    if (layout && placed) {
        placed->anchorMin = layout->anchorMin;
        placed->anchorMax = layout->anchorMax;
        placed->pivot = layout->pivot;
        placed->anchoredPosition = layout->anchoredPosition;
    }
    co_await realSeconds(0.5);
    // A plugin that has gone also ends this wait; otherwise the routine would go on polling with
    // nothing left to show.
    co_await until([] {
        const CPPlugin* current = CPPlugin::instance.get();
        return !current || current->filesLoadedAndReady;
    });
    if (CPPlugin* current = CPPlugin::instance.get()) current->ShowAdButton();
}

KS_REGISTER_COMPONENT(CrossPromotionController) {
    type.field("adButtonRectTransform", &CrossPromotionController::adButtonRectTransform)
        .field("shouldShowMoreAppsBtn", &CrossPromotionController::shouldShowMoreAppsBtn);
}

}  // namespace ks
