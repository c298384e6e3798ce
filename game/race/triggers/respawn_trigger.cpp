/*
 * Entry into the volume only starts a timer; the timed call then decides whether the vehicle is a
 * motorcycle and passes the respawn to the shared bike camera.
 */
#include "game/race/triggers/respawn_trigger.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(RespawnTrigger) { type.op("respawnPlayer", &RespawnTrigger::respawnPlayer); }

void RespawnTrigger::onTriggerEnter(Collider& other) {
    if (other.object().root().compareTag("Player")) callLater("respawnPlayer", 1.0);
}

void RespawnTrigger::respawnPlayer() {
    // The selection is read when the delayed call runs, not on entry. Any kind but the motorcycle
    // ends here.
    if (engine().store().getString(keys::vehicleSelection) != vehicle_kind::Bike) return;
    BikeCamera* camera = BikeCamera::instance.get();
    if (!camera) {
        Log::info("RespawnTrigger: no bike camera to respawn the motorcycle");
        return;
    }
    // The camera picks the respawn place by scene mode; this trigger supplies none.
    camera->reset();
}

}  // namespace ks
