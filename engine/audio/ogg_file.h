#pragma once
// OGG Vorbis reading through stb_vorbis.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ks {

// Decodes OGG Vorbis bytes; nullptr with the reason in `error` for a broken file.
std::shared_ptr<AudioClip> decodeOgg(const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace ks
