/*
 * Turns collisions on the map into calls on FreeModeManager. Whatever is tagged Player reaches
 * offerChallenge, while a finish counts only for a vehicle carrying a MotorcycleController. Both
 * triggers judge the root of the object that touched them and do nothing when no manager is found.
 */
#include "game/modes/freeride/free_mode_challenge_trigger.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/modes/freeride/free_mode_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(FreeModeChallengeTrigger) { type.field("manager", &FreeModeChallengeTrigger::manager); }

KS_REGISTER_COMPONENT(FreeModeHillChallengeCompleteTrigger) {
    type.field("freemode", &FreeModeHillChallengeCompleteTrigger::freemode);
}

namespace {

FreeModeManager* managerOr(const Ref<FreeModeManager>& field) {
    return field ? field.get() : FreeModeManager::instance.get();
}

}  // namespace

void FreeModeChallengeTrigger::onTriggerEnter(Collider& other) {
    SceneObject& vehicle = other.object().root();
    if (!vehicle.compareTag("Player")) return;
    if (FreeModeManager* m = managerOr(manager)) m->offerChallenge(vehicle);
}

void FreeModeHillChallengeCompleteTrigger::onTriggerEnter(Collider& other) {
    SceneObject& vehicle = other.object().root();
    if (!vehicle.getComponentInChildren<MotorcycleController>(true)) return;
    FreeModeManager* m = managerOr(freemode);
    if (!m) return;
    // Hidden before the report, so this finish cannot fire twice; startChallenge shows the ones
    // listed in completeColliders again.
    object().setActive(false);
    m->HillStuntComplete();
}

}  // namespace ks
