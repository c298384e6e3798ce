#pragma once
// Clips made in code for the audio tests: a constant level is easy to find in mixed samples.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ks::test {

// A mono clip holding `level` for `frames` frames.
inline std::shared_ptr<AudioClip> constantClip(float level, size_t frames, int rate = 48000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.assign(frames, level);
    return clip;
}

// A mono clip whose frame i holds (i + 1) / frames: each frame is recognisable.
inline std::shared_ptr<AudioClip> rampClip(size_t frames, int rate = 48000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    clip->channels = 1;
    for (size_t i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i + 1) / frames);
    return clip;
}

// The left channel of interleaved stereo frames.
inline std::vector<float> leftChannel(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

// Number of frames whose left sample is not silent.
inline size_t soundingFrames(const std::vector<float>& stereo) {
    size_t n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2)
        if (stereo[i] != 0.0f) ++n;
    return n;
}

}  // namespace ks::test
