// soundgen: writes the game's placeholder sound set, synthesised, as WAV files named after the
// game's sound names. Run by the build: soundgen OUTPUT_FOLDER.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace {

using ks::soundgen::Buffer;

// Blends the last `frames` frames into the first ones and drops them, so a loop made of noise
// joins without a seam.
void crossfadeLoop(Buffer& audio, size_t frames) {
    frames = std::min(frames, audio.frames() / 4);
    const size_t keep = audio.frames() - frames;
    for (size_t i = 0; i < frames; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(frames);
        audio.left[i] = audio.left[i] * g + audio.left[keep + i] * (1 - g);
        audio.right[i] = audio.right[i] * g + audio.right[keep + i] * (1 - g);
    }
    audio.left.resize(keep);
    audio.right.resize(keep);
}

bool write(const std::string& name, const Buffer& audio, const std::filesystem::path& folder) {
    ks::AudioClip clip;
    clip.name = name;
    clip.sampleRate = ks::soundgen::kRate;
    const bool stereo = audio.left != audio.right;
    clip.channels = stereo ? 2 : 1;
    clip.samples.reserve(audio.frames() * clip.channels);
    for (size_t i = 0; i < audio.frames(); ++i) {
        clip.samples.push_back(audio.left[i]);
        if (stereo) clip.samples.push_back(audio.right[i]);
    }
    std::string error;
    if (!ks::writeWav16(clip, folder / (name + ".wav"), error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

// True when the names the build expects are exactly the names written; reports the difference.
bool sameNames(std::vector<std::string> expected, std::vector<std::string> written) {
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    if (expected == written) return true;
    for (const auto& name : expected)
        if (!std::binary_search(written.begin(), written.end(), name))
            std::fprintf(stderr, "soundgen: the build expects '%s', which the tool does not make\n", name.c_str());
    for (const auto& name : written)
        if (!std::binary_search(expected.begin(), expected.end(), name))
            std::fprintf(stderr, "soundgen: '%s' is made but missing from generate.cmake\n", name.c_str());
    return false;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER [EXPECTED_NAME...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<std::string> written;
    bool ok = true;
    for (auto& effect : ks::soundgen::renderEffects()) {
        if (effect.loops && !effect.audio.wrap) crossfadeLoop(effect.audio, ks::soundgen::kRate / 20);
        effect.audio.normalise(0.9f);
        if (!effect.loops) effect.audio.fadeEdges(32);
        ok = write(effect.name, effect.audio, folder) && ok;
        written.push_back(effect.name);
    }
    for (const auto& cue : ks::soundgen::renderMusicCues()) {
        ok = write(cue.name, cue.audio, folder) && ok;
        written.push_back(cue.name);
    }
    // The build lists the files it waits for; a name missing on either side is a build error.
    if (argc > 2) ok = sameNames(std::vector<std::string>(argv + 2, argv + argc), written) && ok;
    std::printf("soundgen: %zu sounds in %s\n", written.size(), folder.c_str());
    return ok ? 0 : 1;
}
