#pragma once
// The instruments of the placeholder music and effects; each adds one note to a buffer at a
// start time in seconds.
#include "tools/soundgen/synth.h"

namespace ks::soundgen {

// Bass drum: a sine falling from 150 Hz to 45 Hz.
void kick(Buffer& out, double start, float gain);
// Snare: a noise burst over a short 190 Hz tone.
void snare(Buffer& out, double start, float gain, Noise& noise);
// Closed hi-hat: a short burst of high-passed noise.
void hat(Buffer& out, double start, float gain, Noise& noise, float pan = 0.2f);
// Bass: a filtered sawtooth pluck.
void bass(Buffer& out, double start, double seconds, double midi, float gain);
// Pad: three detuned sawtooths behind a low-pass, slow attack and release.
void pad(Buffer& out, double start, double seconds, double midi, float gain, float pan, double brightness);
// Lead pluck: a square (or triangle when soft) with a short decay.
void pluck(Buffer& out, double start, double seconds, double midi, float gain, float pan, bool soft);
// Bell: a sine with an inharmonic partial and a long decay.
void bell(Buffer& out, double start, double midi, float gain, float pan, double ring = 1.2);

}  // namespace ks::soundgen
