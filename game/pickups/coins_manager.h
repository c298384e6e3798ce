#pragma once
// CoinsManager: the coin fly-in of a screen: coins leave from where they were won and fly to the
// coin counter, with the "MoneyCollect" sound. The flight itself is the coin fly-in layer this
// component sits on; the last manager enabled is the one the pickups use.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class CoinsManager : public Component {
public:
    static Ref<CoinsManager> coinsManager;

    // Plays "MoneyCollect" and sends the coins towards the counter.
    void AddCoins(const Vec3& position);
    // The same from the middle of the screen (a pickup in the world).
    void AddCoinsFromCentre();

    void onEnable() override;
};

}  // namespace ks
