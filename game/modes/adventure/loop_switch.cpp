/*
 * Swaps two lists of scene objects when a collider with the chosen tag enters the volume, then
 * passes the loop state to the autopilot on the current bike. Empty references are skipped, and a
 * second pass sets the same states again.
 */
#include "game/modes/adventure/loop_switch.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/modes/adventure/adventure_autopilot.h"
#include "game/modes/adventure/motorcycle_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(LoopSwitch) {
    type.field("tagToCheck", &LoopSwitch::tagToCheck)
        .field("show", &LoopSwitch::show)
        .field("hide", &LoopSwitch::hide)
        .field("loopStart", &LoopSwitch::loopStart)
        .field("loopEnd", &LoopSwitch::loopEnd)
        .op("Pass", &LoopSwitch::pass);
}

void LoopSwitch::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tagToCheck)) pass();
}

void LoopSwitch::pass() {
    // Hide first: an object named in both lists ends up shown.
    for (const auto& object : hide)
        if (object) object->setActive(false);
    for (const auto& object : show)
        if (object) object->setActive(true);
    // A volume with neither flag leaves the autopilot's state as it was.
    if (!loopStart && !loopEnd) return;
    Motorcycle_Controller* bike = Motorcycle_Controller::Instance.get();
    if (!bike) return;
    // Only loopStart is copied, so an end volume writes false and a volume with both flags counts
    // as a start.
    if (auto* pilot = bike->getComponent<AdventureAutopilot>()) pilot->inLoop = loopStart;
}

}  // namespace ks
