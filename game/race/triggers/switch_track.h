#pragma once
// SwitchTrack: a button that moves on to the next of the five tracks and loads the scene again.
#include "engine/core/component.h"

namespace ks {

class SwitchTrack : public Component {
public:
    // The track after `track`: one more, from 4 (or anything out of 0..4) back to 0.
    static int nextTrackAfter(int track);
    // Stores the next "selectedTrack", saves and reloads the current scene.
    void NextTrack();
};

}  // namespace ks
