#pragma once
// The set-up of free ride.
#include "game/race/setup/mode_set_up.h"

namespace ks {

class FreeRideSetUp : public ModeSetUp {
public:
    // Starts the player at a random free-ride start point with the free-ride minimap.
    void setUp(PlayersSpawnManager& spawn) override;
};

}  // namespace ks
