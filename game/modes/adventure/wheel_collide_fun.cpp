#include "game/modes/adventure/wheel_collide_fun.h"

#include "engine/core/registry.h"
#include "game/modes/adventure/motorcycle_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(wheelCollideFun) {}

// The wheel reports to the bike it is part of, not to whichever bike is current: a crashed
// bike's wheels still rolling must not lift or ground a fresh one.
void wheelCollideFun::touching(bool on) {
    if (auto* bike = getComponentInParent<Motorcycle_Controller>()) bike->setGrounded(on);
}

void wheelCollideFun::onCollisionEnter(const Collision&) { touching(true); }
void wheelCollideFun::onCollisionStay(const Collision&) { touching(true); }
void wheelCollideFun::onCollisionExit(const Collision&) { touching(false); }

}  // namespace ks
