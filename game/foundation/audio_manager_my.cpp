/*
 * Plays sounds and music by name from two lists, through one shared instance that lives across
 * scenes. Creation gives each list entry its own player, and the other methods find an entry by
 * name and act on that player. Volume, pitch and loop live in the entry and are copied to the
 * player at each start. Cues are music entries named in a fixed list, and switching to one stops
 * the others first.
 */
#include "game/foundation/audio_manager_my.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/foundation/music_cues.h"

namespace ks {

Ref<AudioManagerMy> AudioManagerMy::audioInstance;

namespace {
template <class Entry>
Entry* firstNamed(std::vector<Entry>& list, const std::string& name) {
    // With duplicate names the first entry wins and the later ones cannot be reached by name.
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}
template <class Entry>
const Entry* firstNamed(const std::vector<Entry>& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}
void notFound(const std::string& name) { Log::warning("AudioManagerMy: Sound not found in list:" + name); }
}  // namespace

void AudioManagerMy::onCreate() {
    // A second manager, such as one in a newly loaded scene, removes itself before it builds any
    // players, and the first keeps its place and its running music.
    if (audioInstance && audioInstance.get() != this) {
        Log::warning("More than one instance available in the script");
        object().destroy();
        return;
    }
    audioInstance = this;
    object().keepAcrossScenes();
    for (auto& sound : sounds) {
        // A player per entry lets different sounds overlap and be stopped one by one, but starting
        // the same name again reuses its player.
        auto* player = object().addComponent<AudioSource>();
        player->clip = sound.clips;
        player->playOnEnable = false;
        sound.audioSourceSound = player;
    }
    for (auto& music : musics) {
        auto* player = object().addComponent<AudioSource>();
        player->clip = music.clips;
        music.audioSourceMusic = player;
    }
}

void AudioManagerMy::onDestroy() {
    // A rejected duplicate also gets here; the check keeps it from clearing the reference to the
    // manager in use.
    if (audioInstance.get() == this) audioInstance.reset();
}

void AudioManagerMy::playSound(const std::string& name) {
    Sound* sound = firstNamed(sounds, name);
    if (!sound) return notFound(name);
    if (AudioSource* player = sound->audioSourceSound.get()) {
        // Copied at every start, so a change made to the entry is heard from the next play.
        player->volume = sound->volume;
        player->pitch = sound->pitch;
        player->loop = sound->loop;
        player->Play();
    }
}

void AudioManagerMy::stopSound(const std::string& name) {
    // An unknown name is ignored without the warning that playing gives, so callers may stop
    // something that was never listed.
    if (Sound* sound = firstNamed(sounds, name))
        if (AudioSource* player = sound->audioSourceSound.get()) player->Stop();
}

void AudioManagerMy::playMusic(const std::string& name) {
    Music* music = firstNamed(musics, name);
    if (!music) return notFound(name);
    if (AudioSource* player = music->audioSourceMusic.get()) {
        player->volume = music->volume;
        player->pitch = music->pitch;
        player->loop = music->loop;
        // Set while the track is wanted and cleared by stopMusic, so that enabling the player does
        // not start a track that was stopped.
        player->playOnEnable = true;
        player->Play();
    }
}

void AudioManagerMy::stopMusic(const std::string& name) {
    if (Music* music = firstNamed(musics, name))
        if (AudioSource* player = music->audioSourceMusic.get()) {
            player->Stop();
            player->playOnEnable = false;
        }
}

void AudioManagerMy::setVolumeMusic(float volume, const std::string& name) {
    if (Music* music = firstNamed(musics, name)) {
        // Stored in the entry as well as on the player, because playMusic copies the entry's
        // volume and would otherwise undo the change.
        music->volume = volume;
        if (AudioSource* player = music->audioSourceMusic.get()) player->volume = volume;
    }
}

void AudioManagerMy::muteAllSounds(bool mute) {
    // Only the mute flag changes; volumes and the entries stay as they are, so unmuting needs
    // nothing restored.
    for (auto& sound : sounds)
        if (AudioSource* player = sound.audioSourceSound.get()) player->mute = mute;
}

void AudioManagerMy::muteAllMusics(bool mute) {
    for (auto& music : musics)
        if (AudioSource* player = music.audioSourceMusic.get()) player->mute = mute;
}

void AudioManagerMy::switchCue(const std::string& cue) {
    // The requested cue is left out of the stopping, yet playMusic still calls Play on it even if
    // it is already running. A name outside the cue list stops every cue and is then looked up
    // among the musics like any other.
    for (const char* other : cues::all)
        if (cue != other) stopMusic(other);
    playMusic(cue);
}

void AudioManagerMy::stopAllCues() {
    for (const char* cue : cues::all) stopMusic(cue);
}

bool AudioManagerMy::isPlaying(const std::string& name) const {
    // Sounds are searched before musics. If a name is in both lists, the sound's player decides
    // the answer, even when it is silent and the music is playing.
    if (const Sound* sound = firstNamed(sounds, name))
        if (const AudioSource* player = sound->audioSourceSound.get()) return player->isPlaying();
    if (const Music* music = firstNamed(musics, name))
        if (const AudioSource* player = music->audioSourceMusic.get()) return player->isPlaying();
    return false;
}

}  // namespace ks

// The records hold only the authored values; the player references are left out because onCreate
// fills them in.
KS_RECORD(ks::Sound) {
    r.field("name", &ks::Sound::name)
        .field("clips", &ks::Sound::clips)
        .field("volume", &ks::Sound::volume)
        .field("pitch", &ks::Sound::pitch)
        .field("loop", &ks::Sound::loop);
}
KS_RECORD(ks::Music) {
    r.field("name", &ks::Music::name)
        .field("clips", &ks::Music::clips)
        .field("volume", &ks::Music::volume)
        .field("pitch", &ks::Music::pitch)
        .field("loop", &ks::Music::loop);
}

namespace ks {
KS_REGISTER_COMPONENT(AudioManagerMy) {
    type.field("sounds", &AudioManagerMy::sounds)
        .field("musics", &AudioManagerMy::musics)
        .op("playSound", &AudioManagerMy::playSound)
        .op("stopSound", &AudioManagerMy::stopSound)
        .op("playMusic", &AudioManagerMy::playMusic)
        .op("stopMusic", &AudioManagerMy::stopMusic)
        .op("muteAllSounds", &AudioManagerMy::muteAllSounds)
        .op("muteAllMusics", &AudioManagerMy::muteAllMusics)
        .op("switchCue", &AudioManagerMy::switchCue);
}
}  // namespace ks
