/*
 * Judges a kick's reach and pauses by plain arithmetic on the table's numbers, keeping no state.
 */
#include "game/race/combat/opponent_kick_rules.h"

#include <cmath>

namespace ks {

int OpponentKickRules::reachSide(const Vec3& offset) const {
    const float sideways = std::abs(offset.x);
    // By default, 1.5 m sideways can be reached, while 0.4 m and 3 m cannot.
    if (sideways < reachInside || sideways > reachOutside) return 0;
    if (std::abs(offset.z) > reachAlong || std::abs(offset.y) > 1.5f) return 0;
    return offset.x > 0 ? 1 : -1;
}

bool OpponentKickRules::rested(double now, double ownLastKick, double anyLastKick) const {
    return now - ownLastKick >= ownPause && now - anyLastKick >= anyPause;
}

}  // namespace ks
