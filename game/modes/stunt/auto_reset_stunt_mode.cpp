/*
 * Respawns the stunt player when a contact belongs to a stunt vehicle and ignores other contacts.
 * The respawn call receives the engine, not the vehicle.
 */
#include "game/modes/stunt/auto_reset_stunt_mode.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/modes/stunt/stunt_mode_level_fail_trigger.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(AutoResetStuntMode) {}

void AutoResetStuntMode::onTriggerEnter(Collider& other) {
    if (!StuntVehicle::fromContact(other.object())) return;
    stuntRespawnPlayer(engine());
}

}  // namespace ks
