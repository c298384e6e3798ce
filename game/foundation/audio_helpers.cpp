/*
 * Small components that play or silence audio according to the stored "music" and "sound"
 * settings, where 0 means on. The menu sounds go through a player on their own object, while
 * cheers and coins are played by name through AudioManagerMy and do nothing when that has no
 * instance. The last cheer's name is kept so that a delayed call can stop the same sound.
 */
#include "game/foundation/audio_helpers.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"

namespace ks {

Ref<SoundsHandler> SoundsHandler::instance;

void AudioManager::onCreate() {
    soundSource = getComponent<AudioSource>();
    const SettingsStore& store = engine().store();
    // The settings are read once here, so a later change to them does not reach these two players
    // through this component.
    if (AudioSource* music = music_source.get()) music->mute = store.getInt(keys::music) != 0;
    if (AudioSource* sound = sound_source.get()) sound->mute = store.getInt(keys::sound) != 0;
}

void AudioManager::playOnOwnPlayer(const AssetRef& clip) {
    // Read on every play, so a changed setting counts from the next press.
    if (engine().store().getInt(keys::sound) != 0) return;
    AudioSource* player = soundSource.get();
    if (!player || clip.empty()) return;
    player->setClip(clip);
    player->Play();
}

void AudioManager::PlayOnClick() { playOnOwnPlayer(clickSound); }
void AudioManager::PlayOnBikeUpgrade() { playOnOwnPlayer(bikeUpgrade); }
void AudioManager::PlayOnKick() { playOnOwnPlayer(kickSound); }

void SoundsHandler::onCreate() {
    // The first handler keeps the place; later ones still work but are not reachable through
    // `instance`.
    if (!instance) instance = this;
}

void SoundsHandler::onDestroy() {
    // Only the registered handler clears the reference, so destroying another one leaves it
    // intact.
    if (instance.get() == this) instance.reset();
}

void SoundsHandler::PlayAudio() {
    // These names have to match entries in AudioManagerMy's sound list; an unknown one logs a
    // warning and plays nothing.
    static constexpr const char* cheers[] = {"Fantastic", "Crowdyay", "wowvoice", "peopleCheer"};
    // The 4 is the length of the list above and has to change with it.
    sfxName = cheers[engine().random().range(0, 4)];
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound(sfxName);
    // The name given here is the one registered for the operation below, so the two must be
    // renamed together.
    callLater("stopCheer", kCheerLength);
}

void SoundsHandler::stopCheer() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopSound(sfxName);
}

void SoundsHandler::playCoinCollect() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("Coin2");
}

void CheckMusic::onStart() {
    if (engine().store().getInt(keys::music) == 1) object().setActive(false);
}

void WinMusicHandler::onEnable() {
    engine().service<AudioService>().setPaused(true);
    // Exempts this object's own player from the global pause set just before; without it this
    // music would be held as well.
    if (auto* own = getComponent<AudioSource>()) own->ignoreGlobalPause = true;
}

KS_REGISTER_COMPONENT(AudioManager) {
    type.field("clickSound", &AudioManager::clickSound)
        .field("bikeUpgrade", &AudioManager::bikeUpgrade)
        .field("kickSound", &AudioManager::kickSound)
        .field("music_source", &AudioManager::music_source)
        .field("sound_source", &AudioManager::sound_source)
        .op("PlayOnClick", &AudioManager::PlayOnClick)
        .op("PlayOnBikeUpgrade", &AudioManager::PlayOnBikeUpgrade)
        .op("PlayOnKick", &AudioManager::PlayOnKick);
}
KS_REGISTER_COMPONENT(SoundsHandler) {
    type.field("sfxName", &SoundsHandler::sfxName)
        .op("PlayAudio", &SoundsHandler::PlayAudio)
        .op("playCoinCollect", &SoundsHandler::playCoinCollect)
        .op("stopCheer", &SoundsHandler::stopCheer);
}
KS_REGISTER_COMPONENT(CheckMusic) {}
KS_REGISTER_COMPONENT(WinMusicHandler) {}

}  // namespace ks
