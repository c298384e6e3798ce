/*
 * Composes the looping music cues from a table of styles. For each row, render lays out eight bars
 * in a wrapping buffer and, bar by bar, adds a pad chord, the bass line, the drums and the lead,
 * all derived from that bar's scale degree. Drums and lead share one Noise seeded from the row, so
 * a change in the drum pattern can alter the melody too. Tails that run past the last bar land on
 * the first, which closes the loop.
 */
#include "tools/soundgen/music.h"

#include <algorithm>
#include <array>

#include "tools/soundgen/instruments.h"

namespace ks::soundgen {

namespace {

// Selects the patterns in drums, bassLine and lead. A new value needs its own case in the first
// two, whose switches have no default and would otherwise add nothing.
enum class Groove { Calm, Pop, Drive, Cinematic };

struct CueStyle {
    const char* name;
    double bpm;
    int tonic;  // MIDI note of the key's tonic in the bass octave
    bool minor;
    std::array<int, 4> progression;  // scale degrees, one chord per bar
    Groove groove;
    double padBrightness;  // low-pass cutoff of the pad in Hz
    uint32_t seed;
};

// One row per cue of the game; the names are the game's own.
const std::array<CueStyle, 9> kCues{{
    {"musicBG", 100, 48, false, {0, 4, 5, 3}, Groove::Pop, 1800, 11},
    {"RacingMode", 140, 52, true, {0, 5, 2, 6}, Groove::Drive, 2600, 23},
    {"SuperModeGP", 150, 45, true, {0, 3, 6, 2}, Groove::Drive, 3200, 37},
    {"StuntModeGP", 128, 50, true, {0, 6, 5, 6}, Groove::Drive, 2200, 41},
    {"FreeModeMusic", 110, 43, false, {0, 3, 5, 4}, Groove::Calm, 1500, 53},
    {"ATVBackgroundMusic", 124, 47, true, {0, 6, 3, 4}, Groove::Drive, 2000, 67},
    {"AdventureModeMusic", 116, 50, false, {0, 5, 3, 4}, Groove::Pop, 2400, 71},
    {"AdventureModeCutSceneSound", 80, 41, true, {0, 5, 3, 4}, Groove::Cinematic, 1200, 83},
    {"StoryModeCutSceneSound", 72, 48, true, {0, 6, 5, 4}, Groove::Cinematic, 1000, 97},
}};

// Two rounds of the four-chord progression. Keep it a multiple of four, or the loop restarts in
// the middle of the progression; lead also changes style at the halfway bar.
constexpr int kBars = 8;
// Semitones above the tonic for the seven degrees, counted from 0.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// The MIDI note of a scale degree (any integer; wraps into higher or lower octaves).
int degreeNote(const CueStyle& cue, int degree) {
    const auto& scale = cue.minor ? kMinor : kMajor;
    // Rounds down for negative degrees too, since plain division would round towards zero and give
    // a negative index. Degree -1 gives octave -1 and index 6, in major one semitone below the
    // tonic; degree 9 gives octave 1 and index 2, 16 semitones above it.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int index = degree - octave * 7;
    return cue.tonic + 12 * octave + scale[static_cast<size_t>(index)];
}

// All times are multiples of beat, in seconds, from barStart, so the patterns follow any tempo.
void drums(Buffer& out, const CueStyle& cue, double barStart, double beat, int bar, Noise& noise) {
    switch (cue.groove) {
    case Groove::Calm:
        kick(out, barStart, 0.5f);
        kick(out, barStart + 2.5 * beat, 0.35f);
        for (int b = 0; b < 4; ++b) hat(out, barStart + (b + 0.5) * beat, 0.10f, noise);
        if (bar % 2 == 1) snare(out, barStart + 3 * beat, 0.18f, noise);
        break;
    case Groove::Pop:
        kick(out, barStart, 0.7f);
        kick(out, barStart + 2 * beat, 0.6f);
        kick(out, barStart + 2.5 * beat, 0.4f);
        snare(out, barStart + beat, 0.35f, noise);
        snare(out, barStart + 3 * beat, 0.35f, noise);
        for (int e = 0; e < 8; ++e) hat(out, barStart + e * beat / 2, e % 2 ? 0.08f : 0.14f, noise);
        break;
    case Groove::Drive:
        for (int b = 0; b < 4; ++b) kick(out, barStart + b * beat, 0.75f);
        snare(out, barStart + beat, 0.45f, noise);
        snare(out, barStart + 3 * beat, 0.45f, noise);
        // A fill in bars 3 and 7, the last of each round, leads back to the first chord.
        if (bar % 4 == 3) {
            snare(out, barStart + 3.5 * beat, 0.3f, noise);
            snare(out, barStart + 3.75 * beat, 0.35f, noise);
        }
        // Sixteenth notes with the accent halfway between beats, where s % 4 is 2.
        for (int s = 0; s < 16; ++s) hat(out, barStart + s * beat / 4, s % 4 == 2 ? 0.16f : 0.07f, noise, s % 2 ? 0.3f : -0.1f);
        break;
    case Groove::Cinematic:
        if (bar % 2 == 0) kick(out, barStart, 0.6f);
        if (bar % 4 == 3) {
            // Four kicks within the last beat, growing from 0.25 to 0.49.
            for (int r = 0; r < 4; ++r) kick(out, barStart + (3 + r * 0.25) * beat, 0.25f + 0.08f * r);
        }
        break;
    }
}

// The root is already in the bass octave; adding 7 semitones gives the fifth and 12 the octave.
void bassLine(Buffer& out, const CueStyle& cue, double barStart, double beat, int root) {
    switch (cue.groove) {
    case Groove::Calm:
        bass(out, barStart, 1.8 * beat, root, 0.45f);
        bass(out, barStart + 2 * beat, 1.8 * beat, root + 7, 0.4f);
        break;
    case Groove::Pop:
        for (int b = 0; b < 4; ++b) bass(out, barStart + b * beat, 0.8 * beat, b == 3 ? root + 7 : root, 0.45f);
        break;
    case Groove::Drive:
        for (int e = 0; e < 8; ++e) bass(out, barStart + e * beat / 2, 0.42 * beat, e % 4 == 3 ? root + 12 : root, 0.42f);
        break;
    case Groove::Cinematic:
        bass(out, barStart, 3.9 * beat, root - 12, 0.5f);
        break;
    }
}

void lead(Buffer& out, const CueStyle& cue, double barStart, double beat, int bar, int chordDegree, Noise& noise) {
    const bool soft = cue.groove == Groove::Calm || cue.groove == Groove::Cinematic;
    // The two bells take chord steps that shift with the bar: root and third in bar 0, third and
    // fifth in bar 1, fifth and root in bar 2.
    if (cue.groove == Groove::Cinematic) {
        // Slow bell tones on chord notes.
        for (int b = 0; b < 4; b += 2)
            bell(out, barStart + b * beat, degreeNote(cue, chordDegree + 14 + 2 * ((bar + b / 2) % 3)), 0.12f,
                 b ? 0.35f : -0.35f, 2.5);
        return;
    }
    // First half: arpeggios of the chord; second half: a melody walking the scale.
    if (bar < kBars / 2) {
        // Steps 0, 2 and 4 are the chord's root, third and fifth, and 7 is the root an octave up.
        // The 14 added below lifts them two octaves.
        const int pattern[8] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int e = 0; e < 8; ++e)
            pluck(out, barStart + e * beat / 2, 0.4 * beat, degreeNote(cue, chordDegree + 14 + pattern[e]), 0.11f,
                  e % 2 ? 0.4f : -0.4f, soft);
    } else {
        // The cast gives 0, 1 or 2, so the melody starts on the root, third or fifth. The limit is
        // 2.99 because range can return its upper end, and 3 would leave the chord.
        int degree = chordDegree + 14 + 2 * static_cast<int>(noise.range(0, 2.99));
        const int steps = cue.groove == Groove::Drive ? 8 : 4;
        for (int n = 0; n < steps; ++n) {
            const double length = 4.0 * beat / steps;
            pluck(out, barStart + n * length, 0.85 * length, degreeNote(cue, degree), 0.14f, 0.1f, soft);
            // The cast cuts towards zero, so draws between -1 and 1 repeat the note, about two in
            // five. Upward steps are more likely than downward ones, and the clamp stops the walk
            // from climbing away from the chord.
            degree += static_cast<int>(noise.range(-2.0, 2.99));
            degree = std::clamp(degree, chordDegree + 10, chordDegree + 21);
        }
        if (cue.groove == Groove::Pop) bell(out, barStart, degreeNote(cue, chordDegree + 21), 0.06f, 0.5f);
    }
}

MusicCue render(const CueStyle& cue) {
    const double beat = 60.0 / cue.bpm;
    const double bar = 4 * beat;
    // At 100 bpm a beat is 0.6 s and a bar 2.4 s, so the eight bars take 19.2 s or 846720 frames.
    Buffer out(static_cast<size_t>(kBars * bar * kRate), true);
    Noise noise(cue.seed);
    for (int b = 0; b < kBars; ++b) {
        const double start = b * bar;
        const int degree = cue.progression[static_cast<size_t>(b % 4)];
        const int root = degreeNote(cue, degree);
        // Stacks every second scale degree into a triad, an octave above the bass and panned left,
        // centre and right. The pad's 0.6 s release overlaps the next bar and hides the chord
        // change.
        for (int voice = 0; voice < 3; ++voice)
            pad(out, start, bar * 0.98, degreeNote(cue, degree + 2 * voice) + 12, 0.09f, (voice - 1) * 0.5f,
                cue.padBrightness);
        bassLine(out, cue, start, beat, root);
        drums(out, cue, start, beat, b, noise);
        lead(out, cue, start, beat, b, degree, noise);
    }
    // Must follow the last bar, as the layers add up. main.cpp writes cues at this level without
    // further scaling.
    out.normalise(0.8f);
    return MusicCue{cue.name, std::move(out)};
}

}  // namespace

std::vector<MusicCue> renderMusicCues() {
    std::vector<MusicCue> cues;
    for (const auto& cue : kCues) cues.push_back(render(cue));
    return cues;
}

}  // namespace ks::soundgen
