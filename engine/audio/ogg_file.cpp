#include "engine/audio/ogg_file.h"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace ks {

std::shared_ptr<AudioClip> decodeOgg(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "empty or oversized OGG data";
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames <= 0 || !decoded || channels <= 0 || rate <= 0) {
        std::free(decoded);
        error = "not a decodable OGG Vorbis stream";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels >= 2 ? 2 : 1;
    clip->samples.resize(static_cast<size_t>(frames) * clip->channels);
    for (size_t f = 0; f < static_cast<size_t>(frames); ++f)
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[f * clip->channels + c] = decoded[f * channels + c] / 32768.0f;
    std::free(decoded);
    return clip;
}

}  // namespace ks
