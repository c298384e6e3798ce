/*
 * Keeps voices in slots whose index is their id, and sums them into stereo blocks. apply() stores
 * the wanted settings and reports the progress made so far; mix() and advance() then move each
 * voice on through render(), with or without sound. One mutex guards the slots between the calling
 * threads, so work under it should stay short. Playheads count in clip frames, not output frames,
 * which is how clips of different rates and pitches share one output.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ks {

namespace {
constexpr float kMinimumPitch = 0.01f;
constexpr float kMaximumPitch = 8.0f;
}  // namespace

AudioMixer::AudioMixer(int outputRate) : rate(outputRate > 0 ? outputRate : 48000) { voices.reserve(64); }

VoiceId AudioMixer::addVoice() {
    std::lock_guard lock(mutex);
    VoiceId id;
    // Slots are reused but not erased, because removing one would shift the ids after it.
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
        voices[static_cast<size_t>(id)] = Voice{};
    } else {
        id = static_cast<VoiceId>(voices.size());
        voices.emplace_back();
    }
    voices[static_cast<size_t>(id)].inUse = true;
    return id;
}

void AudioMixer::removeVoice(VoiceId id) {
    // Freeing a large sample buffer under the lock could hold up the audio thread.
    std::shared_ptr<const AudioClip> release;  // freed outside the lock
    {
        std::lock_guard lock(mutex);
        // A repeated removal must stop here: putting the id on the free list twice would hand one
        // slot to two owners.
        if (id < 0 || static_cast<size_t>(id) >= voices.size() || !voices[static_cast<size_t>(id)].inUse) return;
        Voice& voice = voices[static_cast<size_t>(id)];
        release = std::move(voice.settings.clip);
        voice = Voice{};
        freeIds.push_back(id);
    }
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex);
    return voices.size() - freeIds.size();
}

void AudioMixer::apply(const std::vector<Update>& updates, std::vector<VoiceReport>& reports) {
    reports.resize(updates.size());
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < updates.size(); ++i) {
        const VoiceId id = updates[i].id;
        if (id < 0 || static_cast<size_t>(id) >= voices.size() || !voices[static_cast<size_t>(id)].inUse) {
            // An unknown id still fills its report as finished, so reports keep matching updates
            // by index.
            reports[i] = VoiceReport{true, 0};
            continue;
        }
        Voice& voice = voices[static_cast<size_t>(id)];
        const VoiceSettings& wanted = updates[i].settings;
        // A new serial or another clip rewinds the voice; other changes, such as volume or pitch,
        // leave the playhead where it is.
        if (wanted.startSerial != voice.appliedSerial || wanted.clip != voice.settings.clip) {
            voice.position = 0;
            voice.finished = false;
            voice.appliedSerial = wanted.startSerial;
            // A sound starts at full level: clips begin at silence, and a fade-in would blunt clicks and hits.
            voice.appliedLeft = wanted.running ? wanted.gainLeft : 0.0f;
            voice.appliedRight = wanted.running ? wanted.gainRight : 0.0f;
        }
        voice.settings = wanted;
        // std::clamp lets NaN through, hence the finite check. The lower limit keeps the playhead
        // moving forward.
        voice.settings.pitch = std::clamp(std::isfinite(wanted.pitch) ? wanted.pitch : 1.0f, kMinimumPitch, kMaximumPitch);
        const int clipRate = voice.settings.clip ? voice.settings.clip->sampleRate : rate;
        reports[i] = VoiceReport{voice.finished, voice.position / std::max(1, clipRate)};
    }
}

void AudioMixer::mix(float* out, size_t frames) {
    std::memset(out, 0, frames * 2 * sizeof(float));
    std::lock_guard lock(mutex);
    for (Voice& voice : voices) render(voice, out, frames);
    // Clamped only after summing, so loud voices can still cancel out: 0.8 + 0.8 - 0.7 gives 0.9,
    // not 0.3.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::advance(size_t frames) {
    std::lock_guard lock(mutex);
    for (Voice& voice : voices) render(voice, nullptr, frames);
}

void AudioMixer::render(Voice& voice, float* out, size_t frames) {
    const VoiceSettings& s = voice.settings;
    if (!voice.inUse || voice.finished || !s.clip || !s.clip->valid()) return;
    const float targetLeft = s.running ? s.gainLeft : 0.0f;
    const float targetRight = s.running ? s.gainRight : 0.0f;
    // Held (paused or stopped) and faded out: nothing to do, and the playhead stays.
    if (!s.running && voice.appliedLeft == 0 && voice.appliedRight == 0) return;
    const AudioClip& clip = *s.clip;
    const double length = static_cast<double>(clip.frames());
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz output steps by
    // 1.8375.
    const double step = static_cast<double>(clip.sampleRate) / rate * s.pitch;
    double position = voice.position;
    if (!out) {
        voice.appliedLeft = targetLeft;
        voice.appliedRight = targetRight;
        if (!s.running) return;
        position += step * static_cast<double>(frames);
        if (position >= length) {
            // One step may span several rounds of a short loop: position 340 in a clip of 100
            // frames wraps to 40.
            if (s.loop) position = std::fmod(position, length);
            else voice.finished = true;
        }
        voice.position = voice.finished ? length : position;
        return;
    }
    // Gains glide to their new values over a few milliseconds instead of jumping, which would click.
    const float rampLeft = (targetLeft - voice.appliedLeft) / kRampFrames;
    const float rampRight = (targetRight - voice.appliedRight) / kRampFrames;
    float gainLeft = voice.appliedLeft;
    float gainRight = voice.appliedRight;
    // Each block with gains still off target starts a new 64-frame ramp over what remains. With
    // 32-frame blocks a rise from 0 to 1 reaches 0.5, then 0.75.
    size_t rampFramesToGo = gainLeft == targetLeft && gainRight == targetRight ? 0 : kRampFrames;
    const float* data = clip.samples.data();
    const size_t last = clip.frames() - 1;
    const bool stereo = clip.channels == 2;
    for (size_t i = 0; i < frames; ++i) {
        if (rampFramesToGo > 0) {
            --rampFramesToGo;
            // The last step assigns the target itself, so rounding cannot leave the gains slightly
            // off and start another ramp.
            gainLeft = rampFramesToGo == 0 ? targetLeft : gainLeft + rampLeft;
            gainRight = rampFramesToGo == 0 ? targetRight : gainRight + rampRight;
        } else if (!s.running) {
            break;  // faded out
        }
        // Linear interpolation: position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
        const size_t index = static_cast<size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        // The sample after the last one is the first again for a loop and silence otherwise.
        const bool atEnd = index >= last;
        const size_t next = atEnd ? 0 : index + 1;
        const float nextWeight = (atEnd && !s.loop) ? 0.0f : fraction;
        float left, right;
        if (stereo) {
            left = data[index * 2] * (1 - fraction) + data[next * 2] * nextWeight;
            right = data[index * 2 + 1] * (1 - fraction) + data[next * 2 + 1] * nextWeight;
        } else {
            left = right = data[index] * (1 - fraction) + data[next] * nextWeight;
        }
        out[i * 2] += left * gainLeft;
        out[i * 2 + 1] += right * gainRight;
        position += step;
        // Checked after each step, so the index above stays inside the clip.
        if (position >= length) {
            if (!s.loop) {
                voice.finished = true;
                break;
            }
            position = std::fmod(position, length);
        }
    }
    // A ramp cut short by the end of the block goes on from here in the next one.
    voice.appliedLeft = rampFramesToGo > 0 ? gainLeft : targetLeft;
    voice.appliedRight = rampFramesToGo > 0 ? gainRight : targetRight;
    // A finished voice rests at the clip's full length, so its report shows the whole duration.
    voice.position = voice.finished ? length : position;
}

}  // namespace ks
