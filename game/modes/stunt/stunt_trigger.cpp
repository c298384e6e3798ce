#include "game/modes/stunt/stunt_trigger.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/modes/stunt/stunt_slow_motion.h"
#include "game/modes/stunt/stunt_trick_rules.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntTrigger) { type.field("currentFlip", &StuntTrigger::currentFlip); }

Vec3 StuntTrigger::flipSpin(Flips kind, const Vec3& right, const Vec3& forward, float seconds) {
    const float rate = 2.0f * kPi / (seconds > 0 ? seconds : 1.0f);
    switch (kind) {
        case Flips::frontflip: return right * rate;
        case Flips::backFlip: return -right * rate;
        case Flips::rightFlip: return -forward * rate;
        case Flips::leftFlip: return forward * rate;
    }
    return Vec3(0);
}

void StuntTrigger::onTriggerEnter(Collider& other) {
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    if (!vehicle || !latch.enter(*vehicle.rootObject())) return;
    if (!stunt_rules::flipVolumeAccepts(vehicle.speedKmh())) return;
    StuntSlowMotion* slowMotion = engine().findComponent<StuntSlowMotion>();
    if (!slowMotion) return;
    slowMotion->begin(vehicle, true, stunt_rules::kFlipScaledSeconds);
    if (RigidBody* body = vehicle.rootObject()->getComponentInChildren<RigidBody>(true)) {
        const Transform& at = vehicle.rootObject()->transform();
        const Vec3 spin = flipSpin(currentFlip, at.right(), at.forward(), kTurnSeconds);
        // A capped spin would leave the turn short of a flip.
        body->setMaxAngularVelocity(std::max(body->maxAngularVelocity(), glm::length(spin) * 1.25f));
        body->setAngularVelocity(spin);
        spinning = *body;
        spinLeft = kTurnSeconds;
    }
}

void StuntTrigger::onPhysicsStep() {
    RigidBody* body = spinning.get();
    if (!body) return;
    spinLeft -= static_cast<float>(engine().time().fixedStep());
    if (spinLeft > 0) {
        // Held every step about the vehicle's own axis: left to itself, a body whose axes are not
        // its principal ones tumbles out of a roll into something no player would call a trick.
        const Transform& at = body->transform();
        body->setAngularVelocity(flipSpin(currentFlip, at.right(), at.forward(), kTurnSeconds));
        return;
    }
    // One turn done: the vehicle comes out of it as it went in.
    body->setAngularVelocity(Vec3(0));
    spinning.reset();
}

void StuntTrigger::onTriggerExit(Collider& other) {
    SceneObject& root = other.object().root();
    latch.leave(root);
}

}  // namespace ks
