#pragma once
// The set-up of the race against one opponent.
#include "game/race/setup/mode_set_up.h"

namespace ks {

class OneOpponentRaceSetUp : public ModeSetUp {
public:
    // Swaps the tracks for the race's own scenery, creates the player and schedules the opponent.
    void setUp(PlayersSpawnManager& spawn) override;
    // Creates the player at its start point from the roster "MultiPlayerChar" picks.
    void createPlayer(PlayersSpawnManager& spawn);
    // Creates the single opponent (the last one again on a repeat race), held at its start point.
    void createOpponent(PlayersSpawnManager& spawn);
    // Releases the single opponent at the start signal with its drawn speed.
    void releaseOpponent(PlayersSpawnManager& spawn);
    // Deactivates every track root.
    void turnOffAllTracks(PlayersSpawnManager& spawn);
};

}  // namespace ks
