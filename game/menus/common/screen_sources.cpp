/*
 * Applies the stored mute choices to a screen's audio sources and plays single clips.
 */
#include "game/menus/common/screen_sources.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

void muteByStoredChoices(Engine& engine, const Ref<AudioSource>& music, const Ref<AudioSource>& sound) {
    const SettingsStore& store = engine.store();
    // A choice that was never stored reads as 0 and leaves the source as it is. This only sets
    // mute and does not clear it, so a source already muted stays muted.
    if (AudioSource* source = music.get(); source && store.getInt(keys::music, 0) != 0) source->mute = true;
    if (AudioSource* source = sound.get(); source && store.getInt(keys::sound, 0) != 0) source->mute = true;
}

void playOnSource(const Ref<AudioSource>& source, const AssetRef& clip) {
    AudioSource* player = source.get();
    if (!player || clip.empty()) return;
    player->setClip(clip);
    player->Play();
}

}  // namespace ks
