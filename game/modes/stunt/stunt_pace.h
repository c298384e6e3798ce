#pragma once
// StuntPace: a stunt level's riding plan for the autopilot: from each distance along the level
// (metres of +Z from its start), the speed to ride at (km/h) and the lane to keep (metres of X).
// The level generator works the speeds out from each kicker's height and gap.
#include <vector>

#include "engine/core/component.h"

namespace ks {

struct StuntPaceEntry {
    float speedKmh = 0;
    float lane = 0;
};

class StuntPace : public Component {
public:
    std::vector<float> distances;  // ascending
    std::vector<float> speeds;
    std::vector<float> lanes;

    // The plan in force at `distance`: the last entry at or before it (the first before any).
    StuntPaceEntry at(float distance) const;
};

}  // namespace ks
