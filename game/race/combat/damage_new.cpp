/*
 * Passes a kick's hit to the kick manager, taking the one already set, then the one on playerCode,
 * then the shared instance; when none is found the hit is dropped.
 */
#include "game/race/combat/damage_new.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/combat/player_kick_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(DamageNew) {
    type.field("playerCode", &DamageNew::playerCode)
        .field("kickManager", &DamageNew::kickManager)
        .op("GiveDamage", &DamageNew::GiveDamage);
}

void DamageNew::GiveDamage() {
    if (!kickManager)
        if (SceneObject* code = playerCode.get()) kickManager = code->getComponent<PlayerKickManager>();
    if (!kickManager) kickManager = PlayerKickManager::instance;
    if (PlayerKickManager* manager = kickManager.get()) manager->EnemyDamage();
}

}  // namespace ks
