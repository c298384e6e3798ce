#pragma once
// AudioClip: decoded sound data, kept as interleaved float samples in -1..1 at the file's own
// rate; the mixer resamples on the fly, so a clip is decoded once and shared by every source.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ks {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    int channels = 1;  // 1 or 2; files with more channels keep their first two
    std::vector<float> samples;  // interleaved

    // Number of sample frames (one sample per channel).
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Length in seconds at pitch 1.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
    // True when the clip has a usable rate, channel count and at least one frame.
    bool valid() const { return sampleRate > 0 && (channels == 1 || channels == 2) && frames() > 0; }
};

// Decodes a WAV or OGG file by its content (not its name); nullptr with the reason in `error`.
std::shared_ptr<AudioClip> decodeAudioFile(const std::filesystem::path& file, std::string& error);
// Decodes WAV or OGG bytes, recognised by their header; nullptr with the reason in `error`.
std::shared_ptr<AudioClip> decodeAudio(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace ks
