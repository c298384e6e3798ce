/*
 * Plays the collect sound and starts the coin flight on the same object; onEnable makes the latest
 * enabled manager the shared one.
 */
#include "game/pickups/coins_manager.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/audio_manager_my.h"
#include "game/menus/rewards/coin_fly_in.h"

namespace ks {

Ref<CoinsManager> CoinsManager::coinsManager;

KS_REGISTER_COMPONENT(CoinsManager) { type.op("AddCoinsFromCentre", &CoinsManager::AddCoinsFromCentre); }

void CoinsManager::onEnable() { coinsManager = this; }

void CoinsManager::AddCoins(const Vec3&) { AddCoinsFromCentre(); }

void CoinsManager::AddCoinsFromCentre() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("MoneyCollect");
    // A null source stands for the middle of the screen. Without a CoinFlyIn here, only the sound
    // plays.
    if (auto* fly = object().getComponent<CoinFlyIn>()) fly->flyFrom(nullptr);
}

}  // namespace ks
