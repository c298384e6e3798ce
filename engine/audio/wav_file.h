#pragma once
// WAV (RIFF) reading and writing: PCM 8, 16, 24 and 32 bit, and 32-bit float.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ks {

// Decodes WAV bytes; nullptr with the reason in `error` for a broken or unsupported file.
std::shared_ptr<AudioClip> decodeWav(const std::vector<unsigned char>& bytes, std::string& error);
// Encodes a clip as 16-bit PCM WAV bytes (samples are clamped to -1..1).
std::vector<unsigned char> encodeWav16(const AudioClip& clip);
// Writes a clip as a 16-bit PCM WAV file; false with the reason in `error`.
bool writeWav16(const AudioClip& clip, const std::filesystem::path& file, std::string& error);

}  // namespace ks
