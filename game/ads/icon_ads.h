#pragma once
// The menus' icon ads. DisableIconAdUpdate keeps the icon ad hidden while the daily reward
// shows, so it never covers it. EnableDisableIconAd and DiactivateIconAd only hold their
// references for the scenes that carry them.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class DisableIconAdUpdate : public Component {
public:
    void onFrame() override;

    Ref<SceneObject> dailyRewardPanel;
    Ref<SceneObject> iconAds;
};

class EnableDisableIconAd : public Component {
public:
    Ref<SceneObject> consolIcon;
};

class DiactivateIconAd : public Component {
public:
    Ref<SceneObject> iconAds;
};

}  // namespace ks
