/*
 * Collects the state of the attached sources once per frame, turns it into plain voice settings
 * and hands these to the mixer in one batch, then writes playheads and endings back to the
 * sources. The audio thread thus works on copies and does not touch scene objects. Without a
 * device, render() moves the playheads by the frame clock instead. Clips are looked up by asset
 * name through a cache.
 */
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

AudioService::AudioService(Engine& owner) : engine(owner) {
    int rate = 48000;
    if (!engine.headless()) {
        device = std::make_unique<SdlAudioDevice>();
        if (device->isOpen()) {
            rate = device->rate();
        } else {
            Log::warning(device->failure() + "; playing without sound");
            device.reset();
        }
    }
    // Created after the device because it needs the rate actually obtained; only then can the
    // device start pulling from it.
    mixer = std::make_unique<AudioMixer>(rate);
    if (device) device->start(*mixer);
}

AudioService::~AudioService() {
    // The device thread reads the mixer: stop it first.
    if (device) device->close();
    device.reset();
}

bool AudioService::hasDevice() const { return device != nullptr; }

// A non-finite value becomes full volume, as std::clamp would let NaN through to the gains.
void AudioService::setVolume(float value) { globalVolume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

void AudioService::applicationPaused(bool pausedNow) {
    if (device) device->setPaused(pausedNow);
}

// --- clips

std::shared_ptr<const AudioClip> AudioService::clip(std::string_view assetName) {
    const std::string name(assetName);
    auto found = clips.find(name);
    if (found != clips.end()) return found->second;
    auto loaded = loadClip(name);
    clips[name] = loaded;  // failures are cached too, so a missing sound warns once
    return loaded;
}

// Replaces an existing entry, including a cached failure.
void AudioService::addClip(std::string name, std::shared_ptr<const AudioClip> data) { clips[std::move(name)] = std::move(data); }

std::shared_ptr<const AudioClip> AudioService::loadClip(const std::string& name) {
    const bool hasExtension = name.size() > 4 && (name.ends_with(".wav") || name.ends_with(".ogg"));
    std::vector<std::string> candidates{name};
    // "click" is tried as click.wav and click.ogg, then both under generated/, then both under
    // generated/sounds/. The first file found wins.
    if (!hasExtension) candidates = {name + ".wav", name + ".ogg"};
    const size_t direct = candidates.size();
    for (size_t i = 0; i < direct; ++i) candidates.push_back("generated/" + candidates[i]);
    for (size_t i = 0; i < direct; ++i) candidates.push_back("generated/sounds/" + candidates[i]);
    for (const auto& candidate : candidates) {
        auto file = engine.content().assetFile(candidate);
        if (!file) continue;
        std::string error;
        auto decoded = decodeAudioFile(*file, error);
        if (!decoded || !decoded->valid()) {
            Log::warning("audio: cannot use '" + candidate + "': " + (decoded ? "no samples" : error));
            // A file that exists but cannot be used ends the search; later candidates are not
            // tried.
            return nullptr;
        }
        decoded->name = name;
        return decoded;
    }
    Log::warning("audio: no sound asset '" + name + "'");
    return nullptr;
}

// --- sources and listeners

VoiceId AudioService::attach(AudioSource& source) {
    sources.emplace_back(&source);
    return mixer->addVoice();
}

void AudioService::detach(AudioSource& source) {
    if (source.voice >= 0) mixer->removeVoice(source.voice);
    // Also drops references whose source is already gone.
    std::erase_if(sources, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioService::setListener(AudioListener* newListener) { listener = newListener; }

void AudioService::clearListener(AudioListener& leaving) {
    if (listener.get() != &leaving) return;
    listener.reset();
    // There is no break, so the last active listener found takes over. With none left, spatial
    // sources play without distance or pan.
    for (AudioListener* other : engine.findComponents<AudioListener>())
        if (other != &leaving && other->isActiveAndEnabled()) listener = other;
}

VoiceSettings AudioService::settingsOf(const AudioSource& source) const {
    VoiceSettings s;
    s.clip = source.data;
    s.pitch = source.pitch;
    s.loop = source.loop;
    s.startSerial = source.startSerial;
    // The caller's pause and the global pause are kept apart, so lifting one does not resume a
    // source held by the other.
    s.running = source.playing && !source.pausedByCaller && (!globalPause || source.ignoreGlobalPause);
    float gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * globalVolume;
    float pan = 0;
    if (source.spatial && listener) {
        const Transform& ears = listener->transform();
        const Vec3 offset = source.transform().position() - ears.position();
        const float distance = glm::length(offset);
        const float near = std::max(0.0f, source.minDistance);
        // Far is kept above near so that the falloff does not divide by zero.
        const float far = std::max(near + 1e-3f, source.maxDistance);
        // Linear falloff: with near 1 and far 11, a distance of 6 gives half the gain.
        gain *= distance <= near ? 1.0f : distance >= far ? 0.0f : 1.0f - (distance - near) / (far - near);
        // A gentle pan only: a hard one sounds wrong on headphones for sounds right beside the camera.
        if (distance > 1e-4f) pan = 0.6f * glm::dot(offset / distance, ears.right());
    }
    // Panning only lowers the side away from the sound: a pan of 0.6 gives 0.4 left and 1.0 right,
    // so neither side exceeds the gain.
    s.gainLeft = gain * std::min(1.0f, 1.0f - pan);
    s.gainRight = gain * std::min(1.0f, 1.0f + pan);
    return s;
}

void AudioService::sync() {
    updates.clear();
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
    for (const auto& ref : sources) {
        AudioSource& source = *ref;
        if (source.voice < 0) continue;
        if (source.playing) source.resolvedClip();
        updates.push_back({source.voice, settingsOf(source)});
    }
    mixer->apply(updates, reports);
    // Sources without a voice have no report, so this loop must skip exactly the ones skipped
    // above, and the list must not change in between.
    size_t i = 0;
    for (const auto& ref : sources) {
        AudioSource& source = *ref;
        if (source.voice < 0) continue;
        const VoiceReport& report = reports[i++];
        if (!source.playing) continue;
        source.playhead = report.seconds;
        // Clearing playing here makes the next sync send the voice as not running.
        if (report.finished && !source.loop) {
            source.playing = false;
            source.pausedByCaller = false;
        }
    }
}

void AudioService::render() {
    sync();
    if (!device && !manualMixing) {
        // Whole frames only; the fraction is carried so the null device keeps the clock's pace.
        nullDeviceBacklog += engine.time().unscaledDeltaTime() * mixer->outputRate();
        // At 44100 Hz a frame of 0.0125 s owes 551.25 output frames: 551 are played and 0.25
        // waits, adding one more every fourth frame.
        const double whole = std::floor(nullDeviceBacklog);
        nullDeviceBacklog -= whole;
        if (whole >= 1) mixer->advance(static_cast<size_t>(whole));
    }
}

std::vector<float> AudioService::mixForTest(size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    // With a real device the audio thread does the mixing; pulling here too would take sound away
    // from it, so silence is returned.
    if (device) return out;
    manualMixing = true;
    sync();
    mixer->mix(out.data(), frames);
    // The second sync brings the playheads and endings of the block just mixed back to the
    // sources.
    sync();
    return out;
}

}  // namespace ks
