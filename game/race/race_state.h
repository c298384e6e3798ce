#pragma once
// RaceState: the race-wide flags of the running race that several components share: the finish
// order counter (opponents that completed all their laps; the player's place is that plus one)
// and the victory-celebration request.
#include "engine/core/engine.h"

namespace ks {

class RaceState : public EngineService {
public:
    explicit RaceState(Engine&) {}
    // Opponents that completed the race so far.
    int lap_counter_check = 0;
    // Set by any part to start the victory celebration; cleared when it starts.
    bool gameWin = false;
};

}  // namespace ks
