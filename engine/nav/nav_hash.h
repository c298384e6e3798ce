#pragma once
// 64-bit FNV-1a over raw bytes, shared by the geometry and settings hashes of the bake cache.
#include <cstddef>
#include <cstdint>

namespace ks::nav {

inline constexpr uint64_t kHashSeed = 1469598103934665603ull;

// Folds `size` bytes into a running hash and returns it.
inline uint64_t hashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace ks::nav
