/*
 * Entering the volume shows the listed objects and restarts one named timer, whose call hides them
 * again.
 */
#include "game/race/triggers/confietie_trigger.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace ks {

KS_REGISTER_COMPONENT(ConfietieTrigger) {
    type.field("Confetie", &ConfietieTrigger::Confetie)
        .op("burst", &ConfietieTrigger::burst)
        .op("hideConfetti", &ConfietieTrigger::hideConfetti);
}

void ConfietieTrigger::onTriggerEnter(Collider& other) {
    // The tag is tested on the root, so a child collider of the vehicle counts too.
    if (other.object().root().compareTag("Player")) burst();
}

void ConfietieTrigger::burst() {
    for (const auto& piece : Confetie)
        if (piece) piece->setActive(true);
    // A second pass inside the three seconds must not cut its own burst short.
    cancelCall("hideConfetti");
    // This string, the one cancelled above and the registered op name match; rename them together.
    callLater("hideConfetti", 3.0);
}

void ConfietieTrigger::hideConfetti() {
    for (const auto& piece : Confetie)
        if (piece) piece->setActive(false);
}

}  // namespace ks
