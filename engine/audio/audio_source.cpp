/*
 * Keeps the playback state of one sound source and resolves the clip it plays. Play, Stop and the
 * pause calls produce no sound themselves: they set flags, rewind the playhead and count starts,
 * in private fields that AudioService can reach as a friend. onCreate attaches the source to that
 * service and keeps the voice it gets back; onDestroy detaches it again.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("ignoreGlobalPause", &AudioSource::ignoreGlobalPause)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause);
}

AudioService* AudioSource::service() const { return &engine().service<AudioService>(); }

void AudioSource::onCreate() { voice = service()->attach(*this); }

void AudioSource::onEnable() {
    if (playOnEnable && !clip.empty()) Play();
}

void AudioSource::onDisable() { Stop(); }

void AudioSource::onDestroy() {
    // A null result skips the detach, so the source can still be destroyed when no AudioService is
    // found.
    if (auto* audio = engine().findService<AudioService>()) audio->detach(*this);
    voice = -1;
}

void AudioSource::Play() {
    // Without a clip the call ends before any flag changes, so a source already playing keeps its
    // playhead and start count.
    if (!resolvedClip()) return;
    playing = true;
    pausedByCaller = false;
    playhead = 0;
    ++startSerial;
}

void AudioSource::Stop() {
    playing = false;
    pausedByCaller = false;
    playhead = 0;
}

void AudioSource::Pause() {
    if (playing) pausedByCaller = true;
}

void AudioSource::UnPause() { pausedByCaller = false; }

void AudioSource::setClip(const AssetRef& asset) {
    clip = asset;
    codeClip = false;
}

void AudioSource::setClipData(std::shared_ptr<const AudioClip> clipData) {
    data = std::move(clipData);
    // Forces a reload later: after setClip("a"), setClipData and setClip("a") again, a name still
    // equal to "a" would make resolvedClip return the code-made clip.
    dataName.clear();
    clip.name = data ? data->name : std::string();
    codeClip = data != nullptr;
}

std::shared_ptr<const AudioClip> AudioSource::resolvedClip() {
    if (codeClip) return data;
    if (clip.empty()) {
        data.reset();
        dataName.clear();
        return nullptr;
    }
    // A null clip is not remembered as a result, so the next call asks the service again.
    if (!data || dataName != clip.name) {
        data = service()->clip(clip.name);
        dataName = clip.name;
    }
    return data;
}

}  // namespace ks
