/*
 * Makes a free-ride rider inside the volume set its navigation destination again, without changing
 * which point it is heading for.
 */
#include "game/race/navigation/ai_positon_trigger.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/race/navigation/navmesh_target_script.h"

namespace ks {

KS_REGISTER_COMPONENT(AI_positon_Trigger) {}

void AI_positon_Trigger::onTriggerEnter(Collider& other) { resend(other.object()); }

void AI_positon_Trigger::onTriggerStay(Collider& other) { resend(other.object()); }

bool AI_positon_Trigger::resend(SceneObject& body) {
    // The collider may sit on a child part, so the tag is read from the root and the script
    // searched for below it.
    SceneObject& rider = body.root();
    if (!rider.compareTag("AI_freemode")) return false;
    auto* script = rider.getComponentInChildren<navmesh_target_Script>(true);
    if (!script) return false;
    script->goToCurrentPoint();
    return true;
}

}  // namespace ks
