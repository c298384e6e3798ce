#pragma once
// The set-up of the stunt scene.
#include "game/race/setup/mode_set_up.h"

namespace ks {

class StuntSetUp : public ModeSetUp {
public:
    // Switches the chosen stunt level on and starts the player at its start point.
    void setUp(PlayersSpawnManager& spawn) override;
    // Hides the objects the stunt levels do without.
    void hideStuntObjects(PlayersSpawnManager& spawn);
    // Recreates the player at its stunt checkpoint (the level's start point before the first one).
    void respawn(PlayersSpawnManager& spawn);
};

}  // namespace ks
