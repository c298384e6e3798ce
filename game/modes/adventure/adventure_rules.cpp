/*
 * Pure arithmetic for flip counting, engine pitch and the finish payout; only the flip counter
 * keeps state between calls.
 */
#include "game/modes/adventure/adventure_rules.h"

#include <algorithm>

namespace ks {

bool FlipCounter::step(float roll, bool crashed) {
    if (roll > 210 && roll < 220) flip = true;
    if (flip && (roll > 320 || roll < 30)) {
        flip = false;
        return !crashed;
    }
    return false;
}

float throttlePitch(float pitch, bool accelerating, float wheelSpinSquared, float speed, float dt) {
    // Held throttle ignores the old pitch: spin 600, speed 60 and dt 0.02 give 2 * 0.02 * 10 + 1 =
    // 1.4.
    const float next = accelerating ? 2 * dt * (speed > 0 ? wheelSpinSquared / speed : 0) + 1 : pitch - 2 * dt;
    return std::clamp(next, kMinPitch, kMaxPitch);
}

float soundPitch(float pitch, float dt) { return std::clamp(pitch - 2 * dt, kMinPitch, kMaxPitch); }

int adventureReward(float airTime, int flips) { return static_cast<int>(airTime * 2 + flips * 100 + 400); }

}  // namespace ks
