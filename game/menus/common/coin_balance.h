#pragma once
// CoinBalance: the player's coins ("GameRewardS") with the coin icon, kept current on every menu
// screen, so a balance changed by a purchase, a roulette or a reward shows at once.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;

class CoinBalance : public Component {
public:
    void onEnable() override;
    void onFrame() override;
    // Writes the stored balance into the label now.
    void refresh();

    Ref<Text> label;

private:
    int shown = -1;
};

}  // namespace ks
