#pragma once
// Ray casts from a screen point: which collider lies under a pixel of a camera's view.
#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace ks {

class Camera;
class Engine;

// The nearest hit along the camera's ray through `pixel` (window pixels, origin top-left).
std::optional<RaycastHit> raycastFromScreen(Engine& engine, const Camera& camera, const Vec2& pixel,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            uint32_t layerMask = kAllLayers, bool includeTriggers = false);

}  // namespace ks
