#include "game/vehicles/surface/super_rotate_bike.h"

#include "engine/core/transform.h"

namespace ks {

KS_REGISTER_COMPONENT(SuperRotateBike) { type.field("RotationValue", &SuperRotateBike::RotationValue); }

void SuperRotateBike::onFrame() {
    // The turn each frame adds the local rotation's quaternion parts, read as degrees, to the
    // spin: under a degree, a slight surge in the spin that the showroom pieces were tuned with.
    Transform& t = transform();
    const Quat q = t.localRotation();
    t.rotate(Vec3(q.x, q.y + RotationValue, q.z));
}

}  // namespace ks
