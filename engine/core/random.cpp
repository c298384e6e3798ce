#include "engine/core/random.h"

#include <cmath>

namespace ks {
namespace {

constexpr uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// value01 draws from this many equal steps, so 0 and 1 are both reachable and every step is an
// exact float.
constexpr uint64_t UnitSteps = uint64_t{1} << 24;

}  // namespace

void Random::seed(uint64_t seedValue) {
    // SplitMix64 never yields four zero words, the one state xoshiro cannot leave.
    for (auto& word : state) word = splitMix64(seedValue);
}

uint64_t Random::next() {
    const uint64_t result = rotateLeft(state[1] * 5, 7) * 9;
    const uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = rotateLeft(state[3], 45);
    return result;
}

uint64_t Random::below(uint64_t bound) {
    // Lemire's multiply-and-reject on 32-bit draws: bounds here never exceed 2^32.
    uint64_t product = (next() >> 32) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % bound);
        while (low < threshold) {
            product = (next() >> 32) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return product >> 32;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of INT_MIN..INT_MAX is 2^32 - 1, which fits the unsigned arithmetic below.
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(below(span)));
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    const uint64_t step = below(UnitSteps + 1);
    if (step == 0) return min;
    if (step == UnitSteps) return max;
    // Doubles hold the span of any two finite floats, so wide ranges do not overflow.
    const double unit = static_cast<double>(step) / static_cast<double>(UnitSteps);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * unit;
    if (std::isnan(value)) return min;
    const float result = static_cast<float>(value);
    return result < min ? min : (result > max ? max : result);
}

float Random::value01() { return static_cast<float>(below(UnitSteps + 1)) / static_cast<float>(UnitSteps); }

bool Random::chance(float p) {
    if (!(p > 0.0f)) return false;
    if (p >= 1.0f) return true;
    // A draw in [0, 1), so p = 1 would always win and p = 0 never.
    return static_cast<float>(next() >> 40) / static_cast<float>(UnitSteps) < p;
}

}  // namespace ks
