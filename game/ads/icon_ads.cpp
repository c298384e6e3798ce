/*
 * Compares the icon ad with the daily reward panel every frame and switches it only when the two
 * disagree; the other two components just register their references.
 */
#include "game/ads/icon_ads.h"

#include "engine/core/scene_object.h"

namespace ks {

void DisableIconAdUpdate::onFrame() {
    SceneObject* icon = iconAds.get();
    if (!icon) return;
    const SceneObject* daily = dailyRewardPanel.get();
    const bool dailyShowing = daily && daily->activeInHierarchy();
    // Equal flags mean the icon is wrong: both true hides it, both false shows it. A missing panel
    // counts as not showing.
    if (icon->activeSelf() == dailyShowing) icon->setActive(!dailyShowing);
}

KS_REGISTER_COMPONENT(DisableIconAdUpdate) {
    type.field("dailyRewardPanel", &DisableIconAdUpdate::dailyRewardPanel).field("iconAds", &DisableIconAdUpdate::iconAds);
}
KS_REGISTER_COMPONENT(EnableDisableIconAd) { type.field("consolIcon", &EnableDisableIconAd::consolIcon); }
KS_REGISTER_COMPONENT(DiactivateIconAd) { type.field("iconAds", &DiactivateIconAd::iconAds); }

}  // namespace ks
