/*
 * Applies pitch and a downward pull to an airborne bike on each physics step. Input arrives
 * through rotateangle, which outside code sets and this code only reads; the controller and body
 * are found under the object when not already assigned.
 */
#include "game/modes/stunt/car_rotate.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/motorcycle_controller.h"

namespace ks {

Ref<CarRotate> CarRotate::instance;

KS_REGISTER_COMPONENT(CarRotate) {
    type.field("speed", &CarRotate::speed)
        .field("rotateangle", &CarRotate::rotateangle)
        .field("rcar", &CarRotate::rcar)
        .field("rgbody", &CarRotate::rgbody);
}

void CarRotate::onCreate() {
    // The first instance keeps the slot, unlike a plain assignment, so a second bike does not take
    // over the lean buttons.
    if (!instance) instance = this;
}

void CarRotate::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void CarRotate::onPhysicsStep() {
    if (!rcar) rcar = object().getComponentInChildren<MotorcycleController>(true);
    if (!rgbody) rgbody = object().getComponentInChildren<RigidBody>(true);
    MotorcycleController* bike = rcar.get();
    RigidBody* body = rgbody.get();
    // Under a scripted flip or a ride path the controller is off: the air is not the rider's.
    if (!bike || !body || !bike->enabled() || bike->grounded() || body->isKinematic()) return;
    // Full lean at the default speed gives 1 * 0.1 * 40 = 4 rad/s², whatever the bike's mass.
    if (rotateangle != 0)
        body->addTorque(transform().right() * (rotateangle * speed * kAirControlGain), ForceMode::Acceleration);
    if (body->velocity().y > 0) body->addForce(Vec3(0, -kRiseCut, 0), ForceMode::Acceleration);
}

}  // namespace ks
