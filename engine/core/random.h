#pragma once
// Random: the game's one seedable generator, identical on every platform and library version.
#include <cstdint>

namespace ks {

// xoshiro256** seeded through SplitMix64. Draws are computed here from raw bits, never through the
// standard distributions, whose output differs between standard libraries; a seed replays a run.
class Random {
public:
    // Starts from the given seed.
    explicit Random(uint64_t seedValue = 0x4b69636b7374616eULL) { seed(seedValue); }

    // Restarts the sequence from a seed; the same seed always gives the same draws.
    void seed(uint64_t seedValue);
    // Returns the next 64 raw bits.
    uint64_t next();

    // Returns an integer in [minInclusive, maxExclusive), each value equally likely; an empty or
    // inverted range returns minInclusive.
    int range(int minInclusive, int maxExclusive);
    // Returns a float in [min, max], both bounds included; an inverted range returns min.
    float range(float min, float max);
    // Returns a float in [0, 1], both bounds included.
    float value01();
    // Returns true with probability p: never for p <= 0, always for p >= 1.
    bool chance(float p);

private:
    // Returns an unbiased integer in [0, bound) for bound >= 1.
    uint64_t below(uint64_t bound);
    uint64_t state[4];
};

}  // namespace ks
