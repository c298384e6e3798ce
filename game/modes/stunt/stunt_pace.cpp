/*
 * Looks up the speed and lane in force at a distance.
 */
#include "game/modes/stunt/stunt_pace.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntPace) {
    type.field("distances", &StuntPace::distances).field("speeds", &StuntPace::speeds).field("lanes", &StuntPace::lanes);
}

StuntPaceEntry StuntPace::at(float distance) const {
    const size_t count = std::min(distances.size(), speeds.size());
    if (count == 0) return {};
    size_t chosen = 0;
    // With distances 0, 50 and 120, a distance of 70 ends on index 1; below the first, index 0
    // stays.
    for (size_t k = 0; k < count; ++k)
        if (distances[k] <= distance) chosen = k;
    return {speeds[chosen], chosen < lanes.size() ? lanes[chosen] : 0.0f};
}

}  // namespace ks
