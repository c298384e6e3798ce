/*
 * Synthesises the sound effects and returns them as a named list. Simple sounds are a formula of
 * time handed to shaped, layered ones mix notes from the instruments into a buffer, and several do
 * both. A sound that needs randomness seeds its own Noise, so editing one leaves the others
 * unchanged, but within a sound the order of draws decides the result. Levels are not final here:
 * main.cpp normalises every effect, fades the edges of one-shots and crossfades loops whose buffer
 * does not wrap.
 */
#include "tools/soundgen/effects.h"

#include <functional>

#include "tools/soundgen/instruments.h"

namespace ks::soundgen {

namespace {

size_t framesOf(double seconds) { return static_cast<size_t>(seconds * kRate); }
double timeOf(size_t frame) { return static_cast<double>(frame) / kRate; }

// A buffer of `seconds` filled sample by sample.
Buffer shaped(double seconds, const std::function<float(double)>& sample) {
    // Calls sample exactly once per frame in rising order, which lets callers keep filters, noise
    // and phase in captured variables. The result is centred, as add gets no pan.
    Buffer out(framesOf(seconds));
    for (size_t i = 0; i < out.frames(); ++i) out.add(i, sample(timeOf(i)));
    return out;
}

Buffer click() {
    Noise noise(3);
    return shaped(0.06, [&](double t) {
        return 0.6f * sine(1500 * t) * decay60(t, 0.03) + 0.4f * noise.next() * decay60(t, 0.004);
    });
}

Buffer coin(double firstMidi, double secondMidi, double seconds) {
    // Both notes share one decay that starts at 0, so the second note does not strike afresh at
    // 0.07 s but continues down the same curve.
    return shaped(seconds, [=](double t) {
        const double hz = noteHz(t < 0.07 ? firstMidi : secondMidi);
        return 0.5f * square(hz * t) * decay60(t, seconds) * (t < 0.07 ? 1.0f : 0.9f);
    });
}

Buffer buy() {
    Buffer out(framesOf(0.9));
    bell(out, 0.0, 88, 0.5f, -0.2f, 0.6);
    bell(out, 0.09, 95, 0.5f, 0.2f, 0.8);
    Noise noise(5);
    // Both snares draw from the same noise, so the second burst is not a copy of the first.
    for (double at : {0.0, 0.05}) snare(out, at, 0.15f, noise);
    return out;
}

Buffer moneyCollect() {
    Buffer out(framesOf(0.8));
    const double notes[] = {83, 86, 90, 95};
    // Pans step through -0.3, -0.1, 0.1 and 0.3; the last bell starts at 0.24 s and rings 0.4 s,
    // inside the 0.8 s buffer.
    for (int i = 0; i < 4; ++i) bell(out, 0.08 * i, notes[i], 0.4f, -0.3f + 0.2f * i, 0.4);
    return out;
}

Buffer fanfare(double seconds, bool withCrowd) {
    Buffer out(framesOf(seconds));
    const double arpeggio[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) pluck(out, 0.12 * i, 0.11, arpeggio[i], 0.3f, 0.0f, false);
    // The pad holds for seconds - 1.2 and then needs its 0.6 s release: for 2.2 s it runs from 0.5
    // to 2.1 s. A length of 1.2 s or less would leave no hold time. Pan spreads the chord from
    // -0.5 at note 60 to 0.5 at note 72.
    for (double n : {60.0, 64.0, 67.0, 72.0}) pad(out, 0.5, seconds - 1.2, n, 0.15f, (n - 66) / 12, 3000);
    bell(out, 0.5, 84, 0.25f, 0.3f, 1.5);
    if (withCrowd) {
        Noise noise(17);
        BandPass band;
        for (size_t i = 0; i < out.frames(); ++i) {
            const double t = timeOf(i);
            const float swell = adsr(t, 0.6, 0.8, 0.6, seconds - 0.8, 0.7);
            out.add(i, 0.18f * swell * band.process(noise.next(), 400, 3500), 0.1f);
        }
    }
    return out;
}

// A crowd: many detuned voices with vibrato plus breathy noise, shaped by a swell.
Buffer crowd(double seconds, double baseHz, double brightness, uint32_t seed, double rise) {
    // The voices' settings are drawn before the breath noise from one sequence, so changing
    // kVoices also changes the breath. A negative rise makes the pitch fall: ooh passes -0.25,
    // taking a 160 Hz voice to 120 Hz over 0.4 s.
    Buffer out(framesOf(seconds));
    Noise noise(seed);
    constexpr int kVoices = 14;
    struct Voice {
        double hz, vibrato, pan, start;
    };
    std::vector<Voice> voices;
    for (int v = 0; v < kVoices; ++v)
        voices.push_back({baseHz * noise.range(0.7, 1.9), noise.range(4.5, 7.5), noise.range(-0.8, 0.8), noise.range(0, 0.25)});
    for (const auto& v : voices) {
        LowPass formant;
        double phase = 0;
        for (size_t i = framesOf(v.start); i < out.frames(); ++i) {
            const double t = timeOf(i) - v.start;
            const double hz = v.hz * (1 + rise * std::min(1.0, t / 0.4)) * (1 + 0.03 * std::sin(2 * kPi * v.vibrato * t));
            // Phase is summed frame by frame because hz changes all the time; computing it as hz *
            // t would make the waveform jump with each change.
            phase += hz / kRate;
            // Time counts from the voice's own start, so v.start is taken off the hold as well.
            // All voices therefore fall silent together, 0.1 s before the buffer ends.
            const float env = adsr(t, 0.15, 0.3, 0.7, seconds - v.start - 0.6, 0.5);
            out.add(i, 0.05f * env * formant.process(saw(phase), brightness), static_cast<float>(v.pan));
        }
    }
    BandPass breath;
    for (size_t i = 0; i < out.frames(); ++i) {
        const double t = timeOf(i);
        const float env = adsr(t, 0.1, 0.4, 0.6, seconds - 0.6, 0.5);
        out.add(i, 0.25f * env * breath.process(noise.next(), 500, 4000));
    }
    return out;
}

// One voice saying "wow": a sawtooth behind a formant that opens and closes.
Buffer wowVoice() {
    LowPass first, second;
    double phase = 0;
    return shaped(0.9, [&](double t) {
        const double hz = 170 + 60 * std::sin(kPi * std::min(1.0, t / 0.9));
        phase += hz / kRate;
        // Rises from 0 to 1 and back by 0.85 s, moving the first filter's cutoff from 400 to 1300
        // Hz and back.
        const double open = std::sin(kPi * std::min(1.0, t / 0.85));
        const float tone = saw(phase);
        // Subtracting part of a 250 Hz low-pass thins the bass. Each filter keeps its own state,
        // so the two must stay separate objects.
        const float formant = first.process(tone, 400 + 900 * open) - 0.5f * second.process(tone, 250);
        return 0.8f * formant * adsr(t, 0.05, 0.2, 0.8, 0.7, 0.2);
    });
}

Buffer ooh() {
    Buffer out = crowd(1.3, 160, 900, 29, -0.25);
    return out;
}

Buffer noiseSweep(double seconds, double fromHz, double toHz, uint32_t seed, float gain) {
    Noise noise(seed);
    BandPass band;
    return shaped(seconds, [&, seconds](double t) {
        const double x = t / seconds;
        // Moves by equal ratios rather than equal steps in Hz: from 300 to 3000 Hz the halfway
        // point is about 949 Hz. Both ends must be above zero.
        const double centre = fromHz * std::pow(toHz / fromHz, x);
        // The half sine is zero at both ends, so the sweep needs no other envelope.
        return gain * band.process(noise.next(), centre * 0.6, centre * 1.6) * static_cast<float>(std::sin(kPi * x));
    });
}

Buffer shutterOpen() {
    Buffer out = noiseSweep(0.45, 300, 3000, 7, 0.7f);
    Noise noise(8);
    // The snare at 0.4 s is cut by the end of the 0.45 s buffer, since add drops frames past the
    // end.
    for (double at : {0.02, 0.4}) snare(out, at, 0.3f, noise);
    return out;
}

Buffer slotMachine() {
    Buffer out(framesOf(1.8));
    Noise noise(9);
    // The quadratic term slows the ticks: the gap grows from about 0.051 s to 0.084 s. The last
    // tick falls at about 1.55 s, so the final three sound over the bell.
    for (int i = 0; i < 24; ++i) hat(out, 0.05 * i * (1 + i * 0.015), 0.5f, noise, (i % 2) ? 0.3f : -0.3f);
    bell(out, 1.35, 84, 0.4f, 0, 0.45);
    return out;
}

Buffer dirt() {
    // A loopable gravel rumble: brown noise behind a low-pass.
    Noise noise(12);
    LowPass low;
    float brown = 0;
    Buffer out = shaped(1.5, [&](double t) {
        // The weights 0.98 and 0.02 add up to 1, so the running sum stays within the noise's own
        // range instead of drifting away.
        brown = 0.98f * brown + 0.02f * noise.next();
        // Passes about one sample in 200, roughly 220 grains a second. A grain takes an extra draw
        // for its value.
        const float grit = std::abs(noise.next()) > 0.995f ? noise.next() : 0.0f;
        return 4.0f * low.process(brown, 500) + 0.3f * grit;
    });
    return out;
}

Buffer boxBreaking() {
    Buffer out(framesOf(0.8));
    Noise noise(14);
    kick(out, 0.0, 0.6f);
    // The first hit is fixed at 0.02 s; later ones are scaled by 0.5 to 1.5, so neighbours may
    // swap places. Gain falls from 0.35 to 0.17.
    for (int i = 0; i < 10; ++i) snare(out, 0.02 + 0.05 * i * noise.range(0.5, 1.5), 0.35f - 0.02f * i, noise);
    LowPass low;
    for (size_t i = 0; i < out.frames(); ++i)
        out.add(i, 0.4f * low.process(noise.next(), 1200) * decay60(timeOf(i), 0.5));
    return out;
}

Buffer shieldThrow() {
    Buffer out = noiseSweep(0.5, 2500, 500, 15, 0.6f);
    bell(out, 0.05, 79, 0.25f, 0.3f, 0.7);
    bell(out, 0.05, 86.3, 0.15f, -0.3f, 0.5);
    return out;
}

Buffer ringing() {
    // Two seconds of a two-tone ring and one of silence: it loops as a phone call.
    return shaped(3.0, [](double t) {
        if (t > 2.0) return 0.0f;
        const float gate = sine(20 * t) > 0 ? 1.0f : 0.3f;
        // Ramps to zero over the last 20 ms of the ring, from 1.98 s, to avoid a click.
        return 0.35f * gate * (sine(440 * t) + sine(480 * t)) * std::min(1.0f, static_cast<float>((2.0 - t) * 50));
    });
}

Buffer letterTyping() {
    Buffer out(framesOf(1.2));
    Noise noise(18);
    double at = 0.02;
    while (at < 1.1) {
        hat(out, at, 0.6f, noise, static_cast<float>(noise.range(-0.3, 0.3)));
        kick(out, at, 0.08f);
        // The step is at least 0.06 s, so the loop always ends.
        at += noise.range(0.06, 0.16);
    }
    return out;
}

Buffer whoosh() { return noiseSweep(0.6, 400, 2400, 19, 0.9f); }

Buffer crash() {
    Buffer out(framesOf(1.2));
    Noise noise(20);
    kick(out, 0.0, 0.9f);
    LowPass low;
    for (size_t i = 0; i < out.frames(); ++i) {
        const double t = timeOf(i);
        out.add(i, 0.7f * low.process(noise.next(), 2500) * decay60(t, 0.9));
    }
    // Fractional notes keep the three bells off the semitone grid, so they clang rather than form
    // a chord.
    for (double m : {71.3, 78.1, 83.7}) bell(out, 0.01, m, 0.12f, static_cast<float>(m - 78) / 10, 0.9);
    return out;
}

Buffer beep(double hz, double seconds) {
    return shaped(seconds, [=](double t) {
        return 0.5f * (0.8f * sine(hz * t) + 0.2f * square(hz * t)) * adsr(t, 0.005, 0.05, 0.8, seconds - 0.04, 0.03);
    });
}

Buffer nitro() {
    Noise noise(21);
    BandPass band;
    double phase = 0;
    return shaped(1.6, [&](double t) {
        const double x = t / 1.6;
        phase += (60 + 40 * x) / kRate;
        const float hiss = band.process(noise.next(), 1500 + 3000 * x, 9000);
        return (0.5f * hiss + 0.35f * saw(phase)) * adsr(t, 0.08, 0.2, 0.8, 1.3, 0.3);
    });
}

// An engine at idle-to-mid revolutions: firing pulses with a few harmonics. The loop holds a
// whole number of firing cycles so it repeats without a click, whatever pitch plays it.
Buffer engineLoop(double firingHz, double roughness, uint32_t seed) {
    const int cycles = static_cast<int>(firingHz * 1.0);
    // The sine at half the firing rate repeats every two cycles, so the cycle count must also be
    // even to close the loop: 48 gives 24 periods and 34 gives 17. Below 1 Hz the count is 0 and
    // the buffer comes out empty.
    const double seconds = cycles / firingHz;
    Noise noise(seed);
    std::vector<float> jitter(static_cast<size_t>(cycles));
    for (auto& j : jitter) j = static_cast<float>(1.0 + roughness * noise.range(-1, 1));
    // No write passes the end here; the wrap flag tells main.cpp to skip the crossfade, which
    // would shorten the loop and break its whole number of cycles.
    Buffer out(framesOf(seconds), true);
    LowPass body;
    // Two passes, keeping the second: the filter has settled, so the end meets the start.
    for (size_t i = 0; i < 2 * out.frames(); ++i) {
        const double t = timeOf(i % out.frames());
        const double phase = firingHz * t;
        // Each firing cycle keeps its own strength in both passes; the modulo keeps the index in
        // range if rounding reaches the last cycle's end.
        const size_t cycle = static_cast<size_t>(phase) % jitter.size();
        const double p = phase - std::floor(phase);
        const float pulse = static_cast<float>(std::exp(-p * 6.0)) * jitter[cycle];
        const float tone = 0.6f * pulse + 0.25f * sine(phase) + 0.15f * sine(2 * phase) + 0.08f * sine(0.5 * phase);
        const float filtered = body.process(tone, 1800);
        if (i >= out.frames()) out.add(i - out.frames(), filtered);
    }
    return out;
}

Buffer kickHit() {
    Buffer out(framesOf(0.4));
    Noise noise(22);
    kick(out, 0, 0.9f);
    snare(out, 0.005, 0.4f, noise);
    return out;
}

Buffer upgrade() {
    Buffer out(framesOf(1.0));
    const double notes[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) pluck(out, 0.07 * i, 0.12, notes[i], 0.3f, 0.0f, true);
    bell(out, 0.3, 91, 0.3f, 0, 0.7);
    return out;
}

}  // namespace

std::vector<Effect> renderEffects() {
    std::vector<Effect> out;
    // The name becomes the WAV file's name and must match the list the build passes to main.cpp.
    // Set loops for anything that repeats, or its edges get faded.
    auto add = [&](std::string name, Buffer audio, bool loops = false) { out.push_back({std::move(name), std::move(audio), loops}); };
    // The game's named sounds.
    add("click", click());
    add("BuySound", buy());
    add("MoneyCollect", moneyCollect());
    add("LevelWin", fanfare(2.2, false));
    add("Celebration", fanfare(3.2, true));
    // The note slides from 76 to 83, and the envelope reaches zero at 0.12 + 0.06 = 0.18 s, the
    // end of the buffer.
    add("SelectionSound", shaped(0.18, [](double t) {
        return 0.5f * sine(noteHz(76 + 7 * t / 0.18) * t) * adsr(t, 0.01, 0.05, 0.7, 0.12, 0.06);
    }));
    add("SlotMachine", slotMachine());
    add("ShutterOpen", shutterOpen());
    add("Coin2", coin(83, 88, 0.45));
    add("DirtSound", dirt(), true);
    add("BoxBreaking", boxBreaking());
    add("ShieldThrow", shieldThrow());
    add("Ringing", ringing(), true);
    add("LetterTyping", letterTyping());
    add("ooh", ooh());
    add("peopleCheer2", crowd(2.5, 220, 1600, 31, 0.15));
    add("Fantastic", crowd(1.8, 260, 2200, 37, 0.3));
    add("Crowdyay", crowd(1.6, 240, 2600, 41, 0.45));
    add("wowvoice", wowVoice());
    add("peopleCheer", crowd(2.2, 200, 1900, 43, 0.2));
    // Sounds of the vehicles, the race start and the menus' own clips.
    add("whoosh", whoosh());
    add("crash", crash());
    add("countdownBeep", beep(660, 0.25));
    add("countdownGo", beep(1320, 0.6));
    add("nitro", nitro());
    add("engineBike", engineLoop(48, 0.08, 51), true);
    add("engineAtv", engineLoop(34, 0.18, 52), true);
    add("kickSound", kickHit());
    add("bikeUpgrade", upgrade());
    return out;
}

}  // namespace ks::soundgen
