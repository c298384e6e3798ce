/*
 * Holds the scene object a stunt respawn goes to and turns it into a pose on request. Enabling
 * fills it with the level's start, takeCheckpoint replaces it, and checkPointPosition reads the
 * object at the time of the call.
 */
#include "game/modes/stunt/stunt_mode_check_point_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/stunt/stunt_level_run.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntModeCheckPointHandler) {
    type.field("CheckPointPosition", &StuntModeCheckPointHandler::CheckPointPosition);
}

void StuntModeCheckPointHandler::onEnable() {
    // A point already set is kept, so enabling the vehicle again does not lose a checkpoint it has
    // taken.
    if (CheckPointPosition || !sceneMode(engine()).is(GameMode::Stunt)) return;
    const StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    if (!manager) return;
    SettingsStore& store = engine().store();
    const int level =
        stuntStartLevel(store.getInt(keys::SelectedLevel), store.getInt(keys::StuntLevel), manager->levelCount());
    // The level may be -1 here, when neither the selection nor the beaten count names a level.
    if (SceneObject* start = manager->levelSpawnPoint(level))
        CheckPointPosition = *start;
    else
        Log::warning("StuntModeCheckPointHandler: no stunt level start to respawn at");
}

void StuntModeCheckPointHandler::takeCheckpoint(SceneObject& point) {
    SceneObject* respawn = point.findChild("RespawnPoint");
    CheckPointPosition = respawn ? *respawn : point;
}

std::optional<RespawnPose> StuntModeCheckPointHandler::checkPointPosition() const {
    const SceneObject* point = CheckPointPosition.get();
    // Without a point, or once its object is gone, the caller gets no pose and must cope with
    // that.
    if (!point) return std::nullopt;
    return uprightPose(*point);
}

}  // namespace ks
