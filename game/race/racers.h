#pragma once
// The racers of the race being ridden: the player's vehicle and every opponent of the group, as
// race setup created them, and the built track they ride on.
#include <vector>

namespace ks {

class SceneObject;
class TrackBuilder;

// The player first, then the opponents; empty without race setup.
std::vector<SceneObject*> currentRacers();
// The built track of the race's course, or nullptr (free ride's roaming, a course without a builder).
TrackBuilder* currentRaceTrack();

}  // namespace ks
