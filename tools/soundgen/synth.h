#pragma once
// Small building blocks for the placeholder sound set: a stereo buffer, oscillators, a seeded
// noise source, envelopes and one-pole filters. Everything is deterministic: the same build
// writes the same bytes.
#include <cmath>
#include <cstdint>
#include <vector>

namespace ks::soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A stereo buffer that can wrap writes around its end, so loops join without a gap.
struct Buffer {
    std::vector<float> left, right;
    bool wrap = false;

    explicit Buffer(size_t frames, bool wraps = false) : left(frames, 0.0f), right(frames, 0.0f), wrap(wraps) {}
    size_t frames() const { return left.size(); }
    // Adds one sample at frame `at` with a pan in -1..1 (dropped past the end unless wrapping).
    void add(size_t at, float value, float pan = 0) {
        if (at >= frames()) {
            if (!wrap || frames() == 0) return;
            at %= frames();
        }
        left[at] += value * static_cast<float>(std::min(1.0, 1.0 - pan));
        right[at] += value * static_cast<float>(std::min(1.0, 1.0 + pan));
    }
    // Scales so the loudest sample is `peak` and softly limits anything above it.
    void normalise(float peak = 0.85f);
    // Fades the first and last `frames` frames to avoid clicks (not used on loops).
    void fadeEdges(size_t frames);
};

// A seeded noise source (xorshift), uniform in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
    // Uniform in [low, high].
    double range(double low, double high) { return low + (high - low) * (next() * 0.5 + 0.5); }

private:
    uint32_t state;
};

// Oscillators over a phase in cycles (the fractional part is used).
inline float sine(double phase) { return static_cast<float>(std::sin(2 * kPi * phase)); }
inline float saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0); }
inline float square(double phase, double duty = 0.5) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
inline float triangle(double phase) {
    const double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

// Attack, decay to sustain, release after `hold` seconds; the value at time t.
float adsr(double t, double attack, double decay, double sustain, double hold, double release);
// An exponential decay that starts at 1 and falls by 60 dB in `seconds`.
inline float decay60(double t, double seconds) { return static_cast<float>(std::exp(-6.9 * t / seconds)); }

// One-pole low-pass filter; cutoff in Hz may change per sample.
class LowPass {
public:
    float process(float x, double cutoffHz) {
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
        y += static_cast<float>(a) * (x - y);
        return y;
    }

private:
    float y = 0;
};

// One-pole high-pass filter.
class HighPass {
public:
    float process(float x, double cutoffHz) { return x - low.process(x, cutoffHz); }

private:
    LowPass low;
};

// A band-pass made of a high-pass and a low-pass (a soft, broad band).
class BandPass {
public:
    float process(float x, double lowHz, double highHz) { return low.process(high.process(x, lowHz), highHz); }

private:
    HighPass high;
    LowPass low;
};

}  // namespace ks::soundgen
