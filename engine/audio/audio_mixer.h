#pragma once
// AudioMixer: sums every playing voice into one stereo float stream. The device's callback
// thread calls mix(); the main thread hands over the state of all voices once per frame with
// apply(), under one short lock, and reads back which voices ran out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ks {

using VoiceId = int;

// What the main thread wants one voice to do.
struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;
    bool loop = false;
    // False while stopped, paused, or silenced by the global pause; the playhead stays put.
    bool running = false;
    // Changing the serial rewinds the voice to the start (a new Play).
    uint64_t startSerial = 0;
};

// What the mixer reports back about one voice.
struct VoiceReport {
    bool finished = false;    // a non-looping clip played to its end since its last start
    double seconds = 0;       // playhead in clip seconds
};

class AudioMixer {
public:
    // A mixer producing `outputRate` stereo frames per second.
    explicit AudioMixer(int outputRate);

    // --- voices
    // Reserves a voice, silent until settings arrive. Returns its id.
    VoiceId addVoice();
    // Frees a voice; its id may be reused.
    void removeVoice(VoiceId id);
    // Number of voices in use.
    size_t voiceCount() const;

    // --- hand-over from the main thread
    struct Update {
        VoiceId id;
        VoiceSettings settings;
    };
    // Applies every update and fills `reports` (same order) under one lock.
    void apply(const std::vector<Update>& updates, std::vector<VoiceReport>& reports);

    // --- output (device thread, or tests through the null device)
    // Writes `frames` interleaved stereo frames, overwriting `out`.
    void mix(float* out, size_t frames);
    // Moves every running playhead on by `frames` without producing sound (the null device).
    void advance(size_t frames);
    // The output rate in frames per second.
    int outputRate() const { return rate; }
    // Frames over which a change of gain, a pause or a stop glides (about 1.3 ms at 48 kHz).
    static constexpr size_t kRampFrames = 64;

private:
    struct Voice {
        VoiceSettings settings;
        bool inUse = false;
        bool finished = false;
        uint64_t appliedSerial = 0;
        double position = 0;  // in clip frames
        float appliedLeft = 0;  // the gains reached so far, gliding toward the settings' gains
        float appliedRight = 0;
    };
    // Mixes one voice into `out` (or only moves its playhead when `out` is null).
    void render(Voice& voice, float* out, size_t frames);

    int rate;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<VoiceId> freeIds;
};

}  // namespace ks
