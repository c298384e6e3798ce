#pragma once
// The nine looping music cues: short chord progressions with bass, drums and a lead line, each
// with its own tempo, key and groove.
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace ks::soundgen {

struct MusicCue {
    std::string name;
    Buffer audio;
};

// Renders every music cue (each an exact whole number of bars, so it loops without a seam).
std::vector<MusicCue> renderMusicCues();

}  // namespace ks::soundgen
