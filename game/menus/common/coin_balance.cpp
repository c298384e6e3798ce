/*
 * Polls the stored coin balance each frame and rewrites the label only when the number differs
 * from the one last written.
 */
#include "game/menus/common/coin_balance.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void CoinBalance::onEnable() {
    // Forgets the last written number, so the label is rewritten on enabling even when the balance
    // has not changed.
    shown = -1;
    refresh();
}

void CoinBalance::onFrame() { refresh(); }

void CoinBalance::refresh() {
    const int coins = engine().store().getInt(keys::GameRewardS, 0);
    if (coins == shown) return;
    if (Text* text = label.get()) {
        text->setText(std::to_string(coins));
        // Remembered only after the label was written; while the label is missing, later frames
        // keep trying.
        shown = coins;
    }
}

KS_REGISTER_COMPONENT(CoinBalance) { type.field("label", &CoinBalance::label).op("refresh", &CoinBalance::refresh); }

}  // namespace ks
