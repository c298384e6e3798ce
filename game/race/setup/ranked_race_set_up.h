#pragma once
// The set-up of the ranked races: classic and super racing and their knockout variant.
#include "game/race/setup/mode_set_up.h"

namespace ks {

struct Levels;

class RankedRaceSetUp : public ModeSetUp {
public:
    // Activates the level's track, creates the opponent group and the grid, and schedules the
    // opponents' strength, their count and the finish.
    void setUp(PlayersSpawnManager& spawn) override;
    // Places the opponents on the grid and creates the player: on slot 0 in front of slots 1..n
    // (classic), or on slot n behind slots 0..n-1 (super).
    void placeGrid(PlayersSpawnManager& spawn, bool super);
    // Draws every opponent's strength against the player's.
    void drawOpponentStrengths(PlayersSpawnManager& spawn);
    // The opponents are under way: their count is fixed and the track's waypoints re-read.
    void countOpponentsIn(PlayersSpawnManager& spawn);
    // Turns the finish object to the track's heading, tags it "Finish" and shows the result
    // panels' rows for the racers.
    void armFinish(PlayersSpawnManager& spawn);
    // Deactivates the current track's root object.
    void turnOffTrack(PlayersSpawnManager& spawn);
    // The heading (degrees about the vertical) the finish object of a track takes when armed.
    static float finishHeading(int trackNumber);

private:
    bool activateTrack(PlayersSpawnManager& spawn, const Levels& record);
    bool createOpponents(PlayersSpawnManager& spawn, const Levels& record, bool super);
    void placeOpponents(PlayersSpawnManager& spawn, bool super);
    void createPlayer(PlayersSpawnManager& spawn, bool super);
};

}  // namespace ks
