/*
 * Holds the level, edge and envelope maths behind the sounds. The two Buffer methods change
 * samples in place and belong after all mixing, normalise before fadeEdges, while adsr keeps no
 * state.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>

namespace ks::soundgen {

void Buffer::normalise(float peak) {
    float loudest = 0;
    for (size_t i = 0; i < frames(); ++i) loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    // Silence stays as it is and avoids a division by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (size_t i = 0; i < frames(); ++i) {
        // The curve lifts quieter samples, so the loudest ends slightly above peak: 0.9 gives
        // about 0.946.
        left[i] = std::tanh(left[i] * gain * 1.1f) / std::tanh(1.1f);
        right[i] = std::tanh(right[i] * gain * 1.1f) / std::tanh(1.1f);
    }
}

void Buffer::fadeEdges(size_t count) {
    // Halving stops the two fades from overlapping in a short buffer.
    count = std::min(count, frames() / 2);
    for (size_t i = 0; i < count; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(count);
        left[i] *= g;
        right[i] *= g;
        left[frames() - 1 - i] *= g;
        right[frames() - 1 - i] *= g;
    }
}

float adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    if (t < 0) return 0;
    double level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else level = sustain;
    // A hold inside the decay releases from there: attack 0.004, decay 0.15, sustain 0.45 and hold
    // 0.11 start the release at about 0.61.
    if (t > hold) {
        // Release from the level reached at `hold`.
        const double atHold = hold < attack ? hold / attack
                              : hold < attack + decay ? 1.0 - (1.0 - sustain) * (hold - attack) / decay
                                                      : sustain;
        const double r = (t - hold) / release;
        level = r >= 1 ? 0 : atHold * (1 - r);
    }
    return static_cast<float>(level);
}

}  // namespace ks::soundgen
