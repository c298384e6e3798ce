#include "game/modes/stunt/stunt_mode_track_manager.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntModeTrackManager) {
    type.field("StuntLevels", &StuntModeTrackManager::StuntLevels)
        .field("LevelSpawnPoints", &StuntModeTrackManager::LevelSpawnPoints)
        .field("FinishPoints", &StuntModeTrackManager::FinishPoints)
        .field("Tracks", &StuntModeTrackManager::Tracks)
        .field("spiral", &StuntModeTrackManager::spiral);
}

}  // namespace ks
