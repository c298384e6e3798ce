#pragma once
// TurnOFFDailyReward: on the daily gift's panel; hides the 3D vehicle on its stand while the
// panel is shown, so the gift is not drawn over it, and shows it again when the panel goes.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class TurnOFFDailyReward : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    Ref<SceneObject> Player;
};

}  // namespace ks
