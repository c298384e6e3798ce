#pragma once
// How the navigation-cache harness turns fuzz input into a cache file. A cache file carries a
// checksum over its tiles, which random bytes never match, so most inputs would stop at the
// checksum. The harness therefore builds a well-formed envelope around the input and lets the
// bytes reach the tile reader behind it:
//   byte 0 even: bytes 1..28 are the mesh parameters, then records of [u32 size][size bytes]
//                become tiles; key and checksum are filled in.
//   byte 0 odd:  bytes 1.. are written as the file verbatim (the header and envelope checks).
// The file layout mirrored here is the cache file's, version 1.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/nav/nav_hash.h"

namespace ks::fuzz {

inline constexpr uint64_t NavCacheKey = 0x6b736e6176667a7aull;
inline constexpr size_t NavParamsBytes = 28;  // dtNavMeshParams: 5 floats, 2 ints
inline constexpr size_t NavHeaderBytes = 56;  // magic, version, key, params, tile count, checksum

inline std::vector<uint8_t> navCacheFileFromInput(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    if (data[0] & 1) return std::vector<uint8_t>(data + 1, data + size);
    std::vector<uint8_t> params(NavParamsBytes, 0);
    std::memcpy(params.data(), data + 1, std::min(size - 1, NavParamsBytes));
    size_t at = 1 + NavParamsBytes;
    std::vector<uint8_t> tiles;
    uint32_t tileCount = 0;
    uint64_t hash = nav::kHashSeed;
    while (at + 4 <= size) {
        uint32_t length = 0;
        std::memcpy(&length, data + at, 4);
        at += 4;
        length = static_cast<uint32_t>(std::min<size_t>(length, size - at));
        if (length == 0) break;
        hash = nav::hashBytes(hash, &length, sizeof length);
        hash = nav::hashBytes(hash, data + at, length);
        const auto* sizeBytes = reinterpret_cast<const uint8_t*>(&length);
        tiles.insert(tiles.end(), sizeBytes, sizeBytes + 4);
        tiles.insert(tiles.end(), data + at, data + at + length);
        at += length;
        ++tileCount;
    }
    std::vector<uint8_t> file(NavHeaderBytes, 0);
    std::memcpy(file.data(), "KSNV", 4);
    const uint32_t version = 1;
    std::memcpy(file.data() + 4, &version, 4);
    std::memcpy(file.data() + 8, &NavCacheKey, 8);
    std::memcpy(file.data() + 16, params.data(), NavParamsBytes);
    std::memcpy(file.data() + 44, &tileCount, 4);
    std::memcpy(file.data() + 48, &hash, 8);
    file.insert(file.end(), tiles.begin(), tiles.end());
    return file;
}

// The input that makes navCacheFileFromInput give back a cache file written for NavCacheKey.
inline std::vector<uint8_t> navCacheInputFromFile(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> input{0};
    if (file.size() < NavHeaderBytes) return input;
    input.insert(input.end(), file.begin() + 16, file.begin() + 16 + NavParamsBytes);
    input.insert(input.end(), file.begin() + NavHeaderBytes, file.end());
    return input;
}

}  // namespace ks::fuzz
