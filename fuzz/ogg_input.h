#pragma once
// How the OGG harness turns fuzz input into a stream. The reader checks every page's checksum,
// which random mutations never keep, so most inputs would stop there:
//   byte 0 even: bytes 1.. with every whole page's checksum recomputed (reaches the decoder);
//   byte 0 odd:  bytes 1.. as they are (the page checks themselves).
#include <cstdint>
#include <vector>

namespace ks::fuzz {

inline uint32_t oggChecksum(const uint8_t* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

inline std::vector<uint8_t> oggStreamFromInput(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    std::vector<uint8_t> stream(data + 1, data + size);
    if (data[0] & 1) return stream;
    size_t at = 0;
    while (stream.size() - at >= 27) {
        const size_t segments = stream[at + 26];
        if (stream.size() - at < 27 + segments) break;
        size_t pageSize = 27 + segments;
        for (size_t i = 0; i < segments; ++i) pageSize += stream[at + 27 + i];
        if (stream.size() - at < pageSize) break;
        const uint32_t crc = oggChecksum(stream.data() + at, pageSize);
        for (int i = 0; i < 4; ++i) stream[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += pageSize;
    }
    return stream;
}

}  // namespace ks::fuzz
