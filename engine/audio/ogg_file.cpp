#include "engine/audio/ogg_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace ks {

namespace {

constexpr size_t OggDecoderArenaBytes = 8u << 20;
// Fifteen minutes at 48 kHz; the longest music track is a few minutes.
constexpr size_t OggMaxFrames = 48000u * 60u * 15u;

// The decoder's float samples at the 16-bit levels the clips have always held (the short
// conversion the decoder's own whole-file call made: rounded, clamped).
float toPcm16Level(float sample) {
    const float level = std::nearbyint(sample * 32768.0f);
    return std::clamp(level, -32768.0f, 32767.0f) / 32768.0f;
}

constexpr auto OggCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

uint32_t oggPageCrc(const unsigned char* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // The page's own checksum field counts as zeros.
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ OggCrcTable[(crc >> 24) ^ byte];
    }
    return crc;
}

uint32_t oggU32le(const unsigned char* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Reads a Vorbis packet's bits, least significant first; false once the packet is used up.
class VorbisBitReader {
public:
    explicit VorbisBitReader(const std::vector<unsigned char>& packet) : packet(packet) {}
    bool read(int bits, uint32_t& value) {
        value = 0;
        if (bits > 32 || static_cast<uint64_t>(bits) > packet.size() * 8 - position) return false;
        for (int i = 0; i < bits; ++i, ++position)
            value |= static_cast<uint32_t>((packet[position / 8] >> (position % 8)) & 1u) << i;
        return true;
    }
    bool skip(uint64_t bits) {
        if (bits > packet.size() * 8 - position) return false;
        position += bits;
        return true;
    }

private:
    const std::vector<unsigned char>& packet;
    uint64_t position = 0;
};

int bitsToHold(uint32_t value) {
    int bits = 0;
    for (; value; value >>= 1) ++bits;
    return bits;
}

// The setup header's codebooks, walked as the decoder walks them. For a codebook with a value
// lookup the decoder divides by its dimensions and raises counts to that power in floating point
// before casting to int, so a lookup codebook without dimensions or with powers past INT_MAX is
// refused here, as are codewords too long for the decoder's int masks; a header the walk cannot
// follow is refused too (no encoder writes one).
bool checkVorbisCodebooks(const std::vector<unsigned char>& setup, std::string& error) {
    // The decoder masks codewords with (1 << length) - 1 in int, which overflows from 31 bits
    // on; encoders keep codewords far shorter.
    constexpr uint32_t MaxCodewordBits = 30;
    auto broken = [&] {
        error = "broken Vorbis setup header";
        return false;
    };
    VorbisBitReader bits(setup);
    uint32_t value = 0;
    if (!bits.skip(7 * 8) || !bits.read(8, value)) return broken();
    const uint32_t codebooks = value + 1;
    for (uint32_t book = 0; book < codebooks; ++book) {
        uint32_t sync = 0, dimensions = 0, entries = 0, ordered = 0;
        if (!bits.read(24, sync) || sync != 0x564342 || !bits.read(16, dimensions) || !bits.read(24, entries) ||
            !bits.read(1, ordered))
            return broken();
        if (ordered) {
            uint32_t length = 0;
            if (!bits.read(5, length)) return broken();
            ++length;
            for (uint32_t entry = 0; entry < entries; ++length) {
                uint32_t run = 0;
                if (length > MaxCodewordBits || !bits.read(bitsToHold(entries - entry), run) || run > entries - entry)
                    return broken();
                entry += run;
            }
        } else {
            uint32_t sparse = 0;
            if (!bits.read(1, sparse)) return broken();
            for (uint32_t entry = 0; entry < entries; ++entry) {
                uint32_t used = 1, length = 0;
                if (sparse && !bits.read(1, used)) return broken();
                if (used && (!bits.read(5, length) || length + 1 > MaxCodewordBits)) return broken();
            }
        }
        uint32_t lookup = 0;
        if (!bits.read(4, lookup)) return broken();
        if (lookup == 0) continue;
        if (lookup > 2) return broken();
        uint32_t valueBits = 0;
        if (!bits.skip(64) || !bits.read(4, valueBits) || !bits.skip(1)) return broken();
        if (dimensions == 0) return broken();
        uint64_t values = static_cast<uint64_t>(entries) * dimensions;
        if (lookup == 1) {
            // The largest count whose dimensions-th power stays within the entries.
            uint64_t root = 0;
            while (true) {
                uint64_t power = 1;
                for (uint32_t d = 0; d < dimensions && power <= entries; ++d) power *= root + 1;
                if (power > entries) break;
                ++root;
            }
            values = root;
            // The decoder finds that count in floating point and casts powers of the counts
            // around it to int; past INT_MAX that cast is undefined.
            uint64_t power = 1;
            for (uint32_t d = 0; d < dimensions && power <= INT_MAX; ++d) power *= root + 2;
            if (power > INT_MAX) return broken();
        }
        if (!bits.skip(values * (valueBits + 1))) return broken();
    }
    return true;
}

// The decoder trusts the stream: it never checks a page's checksum, and it allocates whatever
// the comment header's counts ask for before reading them (gigabytes for a few bad bytes). So
// every page is checked here, and the comment header's counts against the packet that holds it.
bool checkOggStream(const std::vector<unsigned char>& bytes, std::string& error) {
    std::vector<std::vector<unsigned char>> headers(1);  // the first packets, reassembled
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) {
            error = "broken OGG page";
            return false;
        }
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at < 27 + segments) {
            error = "truncated OGG page";
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        const size_t pageSize = 27 + segments + body;
        if (bytes.size() - at < pageSize) {
            error = "truncated OGG page";
            return false;
        }
        if (oggPageCrc(bytes.data() + at, pageSize) != oggU32le(bytes.data() + at + 22)) {
            error = "damaged OGG page (checksum mismatch)";
            return false;
        }
        const unsigned char* data = bytes.data() + at + 27 + segments;
        for (size_t i = 0; i < segments && headers.size() <= 3; ++i) {
            const size_t length = bytes[at + 27 + i];
            if (headers.size() <= 3) headers.back().insert(headers.back().end(), data, data + length);
            data += length;
            if (length < 255) headers.emplace_back();
        }
        at += pageSize;
    }
    if (headers.size() < 4) {
        error = "OGG stream without its Vorbis headers";
        return false;
    }
    const std::vector<unsigned char>& comment = headers[1];
    if (comment.size() < 7 + 8 || comment[0] != 3 || std::memcmp(comment.data() + 1, "vorbis", 6) != 0) {
        error = "OGG stream without a Vorbis comment header";
        return false;
    }
    size_t read = 7;
    auto take = [&](uint64_t length) {
        if (length > comment.size() - read) return false;
        read += static_cast<size_t>(length);
        return true;
    };
    const uint64_t vendor = oggU32le(comment.data() + read);
    read += 4;
    if (!take(vendor) || comment.size() - read < 4) {
        error = "broken Vorbis comment header";
        return false;
    }
    const uint64_t count = oggU32le(comment.data() + read);
    read += 4;
    for (uint64_t i = 0; i < count; ++i) {
        if (comment.size() - read < 4) {
            error = "broken Vorbis comment header";
            return false;
        }
        const uint64_t length = oggU32le(comment.data() + read);
        read += 4;
        if (!take(length)) {
            error = "broken Vorbis comment header";
            return false;
        }
    }
    return checkVorbisCodebooks(headers[2], error);
}

}  // namespace

std::shared_ptr<AudioClip> decodeOgg(const std::vector<unsigned char>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "empty or oversized OGG data";
        return nullptr;
    }
    if (!checkOggStream(bytes, error)) return nullptr;
    // The decoder works in this arena instead of the heap: a hostile setup header can then ask
    // for no more than the arena holds, and the decoder's error paths (which forget some of
    // their allocations) leak nothing. Real setups need a few hundred kilobytes.
    // Left uninitialised: the decoder writes before it reads, and zeroing 8 MB would cost more
    // than decoding a short sound.
    const auto arena = std::make_unique_for_overwrite<char[]>(OggDecoderArenaBytes);
    const stb_vorbis_alloc alloc{arena.get(), static_cast<int>(OggDecoderArenaBytes)};
    int openError = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, &alloc);
    if (!stream) {
        error = "not a decodable OGG Vorbis stream (decoder error " + std::to_string(openError) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    if (info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > static_cast<unsigned>(INT_MAX)) {
        stb_vorbis_close(stream);
        error = "not a decodable OGG Vorbis stream";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = static_cast<int>(info.sample_rate);
    clip->channels = info.channels >= 2 ? 2 : 1;
    float** output = nullptr;
    for (int frames; (frames = stb_vorbis_get_frame_float(stream, nullptr, &output)) > 0;) {
        // A packet of a byte or two may stand for thousands of samples, so the length is bounded
        // by what a clip may hold, not by the file's size.
        if (clip->frames() + static_cast<size_t>(frames) > OggMaxFrames) {
            stb_vorbis_close(stream);
            error = "OGG stream longer than a clip may be";
            return nullptr;
        }
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < clip->channels; ++c) clip->samples.push_back(toPcm16Level(output[c][f]));
    }
    stb_vorbis_close(stream);
    if (clip->samples.empty()) {
        error = "not a decodable OGG Vorbis stream";
        return nullptr;
    }
    return clip;
}

}  // namespace ks
