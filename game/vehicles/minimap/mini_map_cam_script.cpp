/*
 * Sizes the linked camera once at creation, then on each physics step moves the object this
 * component sits on over the target; while there is no target, that object stays where it is.
 */
#include "game/vehicles/minimap/mini_map_cam_script.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/vehicles/minimap/top_down_follow.h"

namespace ks {

KS_REGISTER_COMPONENT(MiniMapCamScript) {
    type.field("target", &MiniMapCamScript::target)
        .field("miniMapCam", &MiniMapCamScript::miniMapCam)
        .field("miniMapCamSize", &MiniMapCamScript::miniMapCamSize);
}

void MiniMapCamScript::onCreate() {
    if (miniMapCam) miniMapCam->orthographicSize = miniMapCamSize;
}

void MiniMapCamScript::onPhysicsStep() {
    if (SceneObject* followed = target.get()) followTopDown(transform(), *followed);
}

}  // namespace ks
