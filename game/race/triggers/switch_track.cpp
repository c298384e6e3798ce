/*
 * Advances the stored track number, wrapping after the last one, and reloads the scene.
 */
#include "game/race/triggers/switch_track.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(SwitchTrack) { type.op("NextTrack", &SwitchTrack::NextTrack); }

int SwitchTrack::nextTrackAfter(int track) {
    constexpr int kLastTrack = 4;
    // For example 3 gives 4, while 4, 9 and -1 all give 0.
    return track >= 0 && track < kLastTrack ? track + 1 : 0;
}

void SwitchTrack::NextTrack() {
    SettingsStore& store = engine().store();
    // The new number is stored and saved before the reload, so a scene that reads it on loading
    // gets the new track.
    store.setInt(keys::selectedTrack, nextTrackAfter(store.getInt(keys::selectedTrack, 0)));
    store.save();
    engine().scenes().reloadCurrentScene();
}

}  // namespace ks
