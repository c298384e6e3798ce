/*
 * Turns a pixel into a ray through the camera and passes it to the engine's PhysicsWorld, whose
 * answer, empty or not, is returned unchanged.
 */
#include "engine/render/screen_raycast.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace ks {

std::optional<RaycastHit> raycastFromScreen(Engine& engine, const Camera& camera, const Vec2& pixel,
                                            float maxDistance, uint32_t layerMask, bool includeTriggers) {
    const ViewRay ray = camera.screenPointToRay(pixel);
    return engine.service<PhysicsWorld>().raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
}

}  // namespace ks
