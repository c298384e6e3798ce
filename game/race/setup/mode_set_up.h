#pragma once
// One mode family's part of building a gameplay scene. PlayersSpawnManager keeps every
// registered field and operation and, at its start, hands the scene to the set-up of the decoded
// mode; a new mode family is a new set-up and one more case in that choice.
namespace ks {

class PlayersSpawnManager;

class ModeSetUp {
public:
    virtual ~ModeSetUp() = default;
    // Builds the scene of this mode: track or level, player, opponents, cameras and HUD.
    virtual void setUp(PlayersSpawnManager& spawn) = 0;
};

}  // namespace ks
