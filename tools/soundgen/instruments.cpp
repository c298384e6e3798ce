/*
 * Mixes single notes into a caller's buffer, adding to what is already there, so calls can overlap
 * freely. Each instrument turns its start into a first frame, then runs an oscillator or noise
 * through a fresh filter and an envelope over a fixed number of frames. Frames past the end are
 * dropped or, in a wrapping buffer, folded to the start. Snares and hats advance the caller's
 * Noise, so the order of those calls shapes later random sounds.
 */
#include "tools/soundgen/instruments.h"

namespace ks::soundgen {

namespace {
// Negative times become 0, because casting a negative double to size_t is undefined.
size_t frameAt(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }
}  // namespace

void kick(Buffer& out, double start, float gain) {
    const size_t first = frameAt(start);
    const size_t length = frameAt(0.32);
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase is accumulated since the pitch falls within the note: after 0.1 s it is already
        // down to about 51 Hz.
        phase += (45.0 + 105.0 * std::exp(-t * 28.0)) / kRate;
        out.add(first + i, gain * sine(phase) * decay60(t, 0.32));
    }
}

void snare(Buffer& out, double start, float gain, Noise& noise) {
    const size_t first = frameAt(start);
    const size_t length = frameAt(0.2);
    BandPass band;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float body = sine(190.0 * t) * decay60(t, 0.08);
        // Noise is drawn even for frames that add drops, so a hit uses the same count of numbers
        // wherever it lands.
        const float rattle = band.process(noise.next(), 900, 7000) * decay60(t, 0.18);
        out.add(first + i, gain * (0.5f * body + 0.9f * rattle), -0.05f);
    }
}

void hat(Buffer& out, double start, float gain, Noise& noise, float pan) {
    const size_t first = frameAt(start);
    const size_t length = frameAt(0.05);
    HighPass high;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out.add(first + i, gain * high.process(noise.next(), 7000) * decay60(t, 0.05), pan);
    }
}

void bass(Buffer& out, double start, double seconds, double midi, float gain) {
    const size_t first = frameAt(start);
    const double hz = noteHz(midi);
    // The extra 0.05 s holds the release; without it the note would stop dead at full sustain.
    const size_t length = frameAt(seconds + 0.05);
    LowPass filter;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float env = adsr(t, 0.005, 0.12, 0.6, seconds, 0.05);
        const float tone = 0.7f * saw(hz * t) + 0.5f * sine(hz * 0.5 * t);
        // The cutoff falls from 1700 Hz towards 300 Hz, about 720 Hz after 0.1 s, which gives the
        // note its plucked start.
        out.add(first + i, gain * env * filter.process(tone, 300 + 1400 * std::exp(-t * 12)));
    }
}

void pad(Buffer& out, double start, double seconds, double midi, float gain, float pan, double brightness) {
    const size_t first = frameAt(start);
    const double hz = noteHz(midi);
    const double release = 0.6;
    const size_t length = frameAt(seconds + release);
    LowPass filter;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float env = adsr(t, 0.25, 0.3, 0.8, seconds, release);
        // The phase offsets keep the three waves from starting in step, and dividing by three
        // keeps the sum within -1 to 1.
        const float tone = (saw(hz * t) + saw(hz * 1.004 * t + 0.3) + saw(hz * 0.996 * t + 0.6)) / 3.0f;
        out.add(first + i, gain * env * filter.process(tone, brightness), pan);
    }
}

void pluck(Buffer& out, double start, double seconds, double midi, float gain, float pan, bool soft) {
    const size_t first = frameAt(start);
    const double hz = noteHz(midi);
    // The release takes 0.12 s, so the 0.15 s tail leaves a short silence at the end.
    const size_t length = frameAt(seconds + 0.15);
    LowPass filter;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float env = adsr(t, 0.004, 0.15, 0.45, seconds, 0.12);
        const float tone = soft ? triangle(hz * t) : 0.6f * square(hz * t, 0.3);
        out.add(first + i, gain * env * filter.process(tone, soft ? 5000 : 2500 + 3000 * std::exp(-t * 8)), pan);
    }
}

void bell(Buffer& out, double start, double midi, float gain, float pan, double ring) {
    const size_t first = frameAt(start);
    const double hz = noteHz(midi);
    const size_t length = frameAt(ring);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float tone = sine(hz * t) + 0.35f * sine(hz * 2.76 * t) * decay60(t, ring * 0.4);
        // The ramp reaches 1 after 2.5 ms and softens the strike. At ring seconds the level is 60
        // dB down, so stopping there is not heard as a cut.
        out.add(first + i, gain * tone * decay60(t, ring) * std::min(1.0f, static_cast<float>(t * 400)), pan);
    }
}

}  // namespace ks::soundgen
