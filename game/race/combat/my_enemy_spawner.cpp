/*
 * Decides once, at the start of the scene, whether the kick is offered, and gives the button group
 * and its picture the same state.
 */
#include "game/race/combat/my_enemy_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/combat/player_kick_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(MyEnemySpawner) {
    type.field("kickButton", &MyEnemySpawner::kickButton).field("kickImage", &MyEnemySpawner::kickImage);
}

bool MyEnemySpawner::kickOffered() const {
    if (engine().store().getInt(keys::SelectedLevel) == 0) return false;
    // The super-hero races throw the stick instead.
    if (sceneMode(engine()).is(GameMode::Super)) return false;
    // Mode and vehicle are judged by the manager's own rule, so the button and the kick agree. The
    // manager sets its instance in onCreate; without one the kick stays hidden.
    const PlayerKickManager* manager = PlayerKickManager::instance.get();
    return manager && manager->kicksAllowed();
}

void MyEnemySpawner::onStart() {
    if (!kickButton) kickButton = engine().findWithTag("KickBtn");
    const bool offered = kickOffered();
    for (SceneObject* o : {kickButton.get(), kickImage.get()})
        if (o) o->setActive(offered);
}

}  // namespace ks
