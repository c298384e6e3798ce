#pragma once
// The game's named one-shot sounds and the engine loops whose pitch the vehicles drive.
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace ks::soundgen {

struct Effect {
    std::string name;
    Buffer audio;
    bool loops = false;  // engine loops and rumbles: a whole number of cycles, no fades
};

// Renders every effect.
std::vector<Effect> renderEffects();

}  // namespace ks::soundgen
