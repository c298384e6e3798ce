/*
 * Registers the two turn flags as fields under the names "right" and "left".
 */
#include "game/vehicles/cameras/camera_rotate_right_left.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(cameraRotateRightLeft) {
    type.field("right", &cameraRotateRightLeft::right).field("left", &cameraRotateRightLeft::left);
}

}  // namespace ks
