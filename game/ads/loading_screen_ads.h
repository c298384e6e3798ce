#pragma once
// LoadingScreenAds: the loading screen's medium rectangle, bottom right, while the screen shows
// (unless `istopEnable`).
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class LoadingScreenAds : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    bool showBanner = false;  // kept for the scenes that set it; nothing reads it
    bool istopEnable = false;
};

}  // namespace ks
