/*
 * Ties Player's visibility to the opposite of this component's: enabling it hides Player, and
 * disabling it shows Player again.
 */
#include "game/menus/rewards/turn_off_daily_reward.h"

#include "engine/core/registry.h"
#include "game/foundation/show.h"

namespace ks {

void TurnOFFDailyReward::onEnable() { show(Player, false); }

void TurnOFFDailyReward::onDisable() { show(Player, true); }

KS_REGISTER_COMPONENT(TurnOFFDailyReward) { type.field("Player", &TurnOFFDailyReward::Player); }

}  // namespace ks
