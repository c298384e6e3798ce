/*
 * Keeps the first strip alive across scenes and destroys any later copy as it is created.
 */
#include "game/ads/banner_dummy_bar.h"

#include "engine/core/scene_object.h"

namespace ks {

Ref<BannerDummyBar> BannerDummyBar::instance;

void BannerDummyBar::onCreate() {
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().keepAcrossScenes();
}

void BannerDummyBar::onDestroy() {
    // A rejected copy is destroyed too, and must not clear the survivor's reference.
    if (instance.get() == this) instance = nullptr;
}

KS_REGISTER_COMPONENT(BannerDummyBar) {}

}  // namespace ks
