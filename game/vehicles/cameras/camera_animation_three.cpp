/*
 * Hands the picture from the intro to the race camera when an animation event fires. The event
 * reads the stored vehicle selection, toggles the two cameras held by the spawn manager, and hides
 * the countdown overlay whatever the selection was. A static reference publishes the first
 * instance for as long as it lives.
 */
#include "game/vehicles/cameras/camera_animation_three.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

Ref<CameraAnimation_three> CameraAnimation_three::Instance;

KS_REGISTER_COMPONENT(CameraAnimation_three) {
    type.field("three_Two_ONE_Anim", &CameraAnimation_three::three_Two_ONE_Anim)
        .op("Animation_Camera_Event", &CameraAnimation_three::Animation_Camera_Event);
}

void CameraAnimation_three::onCreate() {
    if (!Instance) Instance = this;
}

void CameraAnimation_three::onDestroy() {
    // Only the published instance clears the reference, so destroying a duplicate leaves the first
    // one in place.
    if (Instance.get() == this) Instance.reset();
}

void CameraAnimation_three::Animation_Camera_Event() {
    const std::string kind = engine().store().getString(keys::vehicleSelection);
    // Without a spawn manager, or with a selection that matches neither kind, both cameras stay as
    // they are.
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) {
        const auto show = [](const Ref<SceneObject>& camera, bool on) {
            if (camera) camera->setActive(on);
        };
        if (kind == vehicle_kind::Atv) {
            show(spawn->bike_camera, false);
            show(spawn->atv_Camera, true);
        } else if (kind == vehicle_kind::Bike) {
            show(spawn->atv_Camera, false);
            show(spawn->bike_camera, true);
        }
    }
    if (three_Two_ONE_Anim) three_Two_ONE_Anim->setActive(false);
}

}  // namespace ks
