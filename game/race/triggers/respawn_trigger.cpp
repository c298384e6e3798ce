#include "game/race/triggers/respawn_trigger.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(RespawnTrigger) { type.op("respawnPlayer", &RespawnTrigger::respawnPlayer); }

namespace {

// The bike camera is reached by its registered name: it lives in the vehicles subsystem and
// only its "reset" operation is wanted here.
Component* findBikeCamera(const SceneObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
    if (Component* c = object.getComponentByName("BikeCamera"); c && c->isActiveAndEnabled()) return c;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (Component* c = findBikeCamera(object.child(i))) return c;
    return nullptr;
}

}  // namespace

void RespawnTrigger::onTriggerEnter(Collider& other) {
    if (other.object().root().compareTag("Player")) callLater("respawnPlayer", 1.0);
}

void RespawnTrigger::respawnPlayer() {
    if (engine().store().getString(keys::vehicleSelection) != vehicle_kind::Bike) return;
    for (SceneObject* root : engine().roots())
        if (Component* camera = findBikeCamera(*root)) {
            camera->invoke("reset");
            return;
        }
    Log::info("RespawnTrigger: no bike camera to respawn the motorcycle");
}

}  // namespace ks
