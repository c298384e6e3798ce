/*
 * Converts between WAV bytes and clips of interleaved float samples. Decoding walks the RIFF
 * chunks, remembers the format fields and where the sample data lies, and checks them together
 * only after the walk, before sampleAt converts one sample at a time. Encoding writes a fixed
 * 44-byte header followed by 16-bit samples, and writeWav16 puts those bytes into a file.
 * Multi-byte values are assembled and split by shifts, so the host's byte order matters only for
 * float samples, which are copied as they are.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace ks {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t readU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t readU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

void putU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Byte by byte: GCC 12 at -O3 mistakes an initializer-list insert into a reserved vector for an overflow.
void putTag(std::vector<unsigned char>& out, const char* tag) {
    for (const char* c = tag; *c; ++c) out.push_back(static_cast<unsigned char>(*c));
}
void putU16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// The caller must have checked format and bits: a float is read as 4 bytes, and the default case
// takes any other PCM width as 32 bits.
float sampleAt(const unsigned char* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // NaN and infinities become silence, since clamp would pass a NaN through.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
    // about 0.992.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(int16_t(readU16(p))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that the shift back down copies the sign:
        // FF FF FF becomes 0xFFFFFF00, then -1.
        int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
        return float(v) / 8388608.0f;
    }
    default: return float(int32_t(readU32(p))) / 2147483648.0f;
    }
}

}  // namespace

std::shared_ptr<AudioClip> decodeWav(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    size_t at = 12;
    // Goes on while a whole 8-byte chunk header is left. Unknown chunks are skipped, and a
    // repeated fmt or data chunk replaces the earlier one.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = readU32(chunk + 4);
        const size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk body, so a shorter chunk would be
            // read past its end.
            if (size < 16 || size > available) {
                error = "broken fmt chunk";
                return nullptr;
            }
            format = readU16(chunk + 8);
            channels = readU16(chunk + 10);
            rate = readU32(chunk + 12);
            blockAlign = readU16(chunk + 20);
            bits = readU16(chunk + 22);
            if (format == kFormatExtensible) {
                // The sub-format GUID fills body bytes 24 to 39, hence the minimum of 40.
                if (size < 40) {
                    error = "broken extensible fmt chunk";
                    return nullptr;
                }
                format = readU16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // Writers that stream often leave the size unset; take what the file holds.
            dataBytes = std::min(size, available);
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a 5-byte chunk
        // at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + (size & 1);
        if (size > available) break;
    }
    if (channels == 0 || rate == 0) {
        error = "missing fmt chunk";
        return nullptr;
    }
    if (!data) {
        error = "missing data chunk";
        return nullptr;
    }
    const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == kFormatFloat && bits == 32;
    if (!pcmOk && !floatOk) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return nullptr;
    }
    if (channels > 8 || rate > 384000) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    const size_t bytesPerSample = bits / 8;
    // Also keeps the division below from dividing by zero, as both factors are at least 1 here.
    // Two 16-bit channels need a block of 4.
    if (blockAlign != bytesPerSample * channels) {
        error = "block size does not match the format";
        return nullptr;
    }
    // An incomplete last frame is dropped: 10 data bytes in blocks of 4 give 2 frames.
    const size_t frames = dataBytes / blockAlign;
    if (frames == 0) {
        error = "no samples";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = static_cast<int>(rate);
    // Of more than two channels only the first two are kept; the loop still steps over whole
    // source frames.
    clip->channels = channels >= 2 ? 2 : 1;
    clip->samples.resize(frames * static_cast<size_t>(clip->channels));
    for (size_t f = 0; f < frames; ++f) {
        const unsigned char* frame = data + f * blockAlign;
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[f * clip->channels + c] = sampleAt(frame + c * bytesPerSample, format, bits);
    }
    return clip;
}

std::vector<unsigned char> encodeWav16(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(std::max(1, clip.channels));
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVEfmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, static_cast<uint16_t>(channels));
    putU32(out, static_cast<uint32_t>(clip.sampleRate));
    putU32(out, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
    putU16(out, static_cast<uint16_t>(channels * 2));
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : clip.samples) {
        // lround has no defined result for NaN or infinity, so those are written as silence.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 within int16_t. As decoding divides by 32768, a full-scale 1.0
        // reads back as about 0.99997.
        putU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

bool writeWav16(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
    const auto bytes = encodeWav16(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write " + file.generic_string();
        return false;
    }
    return true;
}

}  // namespace ks
