/*
 * Runs one slowed stretch at a time: begin() slows time and schedules end(), which restores it,
 * and slowed makes a repeated end() do nothing.
 */
#include "game/modes/stunt/stunt_slow_motion.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "game/modes/stunt/stunt_trick_rules.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntSlowMotion) {}

void StuntSlowMotion::begin(const StuntVehicle& vehicle, bool takeControl, float scaledSeconds) {
    // Must come before heldVehicle is overwritten, or the earlier vehicle would stay without
    // controls.
    heldVehicle.setControlEnabled(true);
    heldVehicle = takeControl ? vehicle : StuntVehicle();
    heldVehicle.setControlEnabled(false);
    engine().time().setTimeScale(stunt_rules::kSlowMotionScale);
    slowed = true;
    // A wait left over from an earlier trick would cut this one short.
    cancelCall(&StuntSlowMotion::end);
    callLater(&StuntSlowMotion::end, scaledSeconds);
}

void StuntSlowMotion::end() {
    if (!slowed) return;
    slowed = false;
    engine().time().setTimeScale(1.0);
    heldVehicle.setControlEnabled(true);
    heldVehicle = StuntVehicle();
}

// Leaving the scene mid-trick must not leave the next scene in slow motion.
void StuntSlowMotion::onDestroy() { end(); }

}  // namespace ks
