/*
 * Loads a whole sound file into memory and picks the decoder from its first four bytes, so a wrong
 * extension does no harm. decodeAudioFile handles size and read errors, then passes the bytes to
 * decodeAudio.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>

#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"

namespace ks {

namespace {
// Sound files of the game are a few megabytes; anything far larger is a wrong file.
constexpr std::uintmax_t kMaximumFileBytes = 256ull * 1024 * 1024;
}  // namespace

std::shared_ptr<AudioClip> decodeAudio(const std::vector<unsigned char>& bytes, std::string& error) {
    // The size test comes first so that memcmp does not read past the end of a short buffer.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, error);
    error = bytes.empty() ? "empty file" : "not a WAV or OGG file";
    return nullptr;
}

std::shared_ptr<AudioClip> decodeAudioFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.generic_string();
        return nullptr;
    }
    if (size > kMaximumFileBytes) {
        error = "file too large: " + file.generic_string();
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    // A short read also fails here. An empty file passes, and decodeAudio then reports it.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read " + file.generic_string();
        return nullptr;
    }
    auto clip = decodeAudio(bytes, error);
    // Folder and extension are dropped: "sounds/click.wav" becomes "click".
    if (clip) clip->name = file.stem().string();
    return clip;
}

}  // namespace ks
