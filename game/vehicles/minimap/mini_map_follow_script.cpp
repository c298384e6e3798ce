/*
 * On each physics step for which frames are shown, moves its object over the target through
 * followTopDown. In free ride, creation clears the target and switches the whole object off
 * instead.
 */
#include "game/vehicles/minimap/mini_map_follow_script.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/minimap/top_down_follow.h"

namespace ks {

KS_REGISTER_COMPONENT(MiniMapFollowScript) {
    type.field("target", &MiniMapFollowScript::target);
}

void MiniMapFollowScript::onCreate() {
    if (sceneMode(engine()).is(GameMode::FreeRide)) {
        // With the target cleared, a step that still ran would find nothing to follow.
        target.reset();
        object().setActive(false);
    }
}

void MiniMapFollowScript::onPhysicsStep() {
    // Only the minimap's picture looks through the camera this moves.
    if (!engine().framesShown()) return;
    if (SceneObject* followed = target.get()) followTopDown(transform(), *followed);
}

}  // namespace ks
