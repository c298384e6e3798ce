#pragma once
// CrossPromotionController: on a menu panel, puts the other-games button where the panel wants
// it and shows it once a promotion picture is ready; hides it again with the panel.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class UiRect;

class CrossPromotionController : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    // Optional: the layout rectangle the button is moved to.
    Ref<UiRect> adButtonRectTransform;
    bool shouldShowMoreAppsBtn = false;

private:
    Routine placeButton();
};

}  // namespace ks
