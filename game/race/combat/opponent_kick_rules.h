#pragma once
// When an opponent kicks back at the player. Opponents kick sparingly: only a rider who has the
// player right beside it, at racing speed, and only now and then, so that a player who rides
// well still wins races. The numbers live here, apart from the components, so that they can be
// read and tested as one table.
#include "engine/core/math.h"

namespace ks {

struct OpponentKickRules {
    float reachInside = 0.6f;   // m: closer than this sideways the two vehicles touch instead
    float reachOutside = 2.8f;  // m: farther than this sideways a leg does not reach
    float reachAlong = 1.8f;    // m: how far ahead or behind the player's seat may be
    float minimumSpeed = 5;     // m/s both riders go at least (nobody kicks on the grid)
    double ownPause = 20;       // s between two kicks of one opponent
    double anyPause = 10;       // s between two opponent kicks of the whole group
    double tryInterval = 0.5;   // s between two draws while the player is in reach
    float chance = 0.25f;       // chance that a draw kicks
    double hitMoment = 0.3;     // s from the start of the kick to its hit

    // The side the player is on when `offset` (the player's position in the opponent's frame,
    // metres) is within a leg's reach: +1 right, -1 left, 0 out of reach.
    int reachSide(const Vec3& offset) const;
    // True when the pauses allow a kick at game time `now`.
    bool rested(double now, double ownLastKick, double anyLastKick) const;
};

}  // namespace ks
