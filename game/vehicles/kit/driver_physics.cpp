/*
 * Swaps the animated rider for a ragdoll body and back. onCreate records where the ragdoll rests
 * under its parent and hides it; SetActive(true) puts it at that pose, detaches it and gives it
 * the vehicle's velocity, and SetActive(false) hides it and returns it to the same place.
 */
#include "game/vehicles/kit/driver_physics.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(DriverPhysics) {
    type.field("ragdoll", &DriverPhysics::ragdoll)
        .field("animated", &DriverPhysics::animated)
        .op("SetActive", &DriverPhysics::SetActive);
}

void DriverPhysics::onCreate() {
    if (SceneObject* body = ragdoll.get()) {
        restPosition = body->transform().localPosition();
        restRotation = body->transform().localRotation();
        body->setActive(false);
    }
}

std::vector<Collider*> DriverPhysics::ragdollColliders() const {
    SceneObject* body = ragdoll.get();
    return body ? body->getComponentsInChildren<Collider>(true) : std::vector<Collider*>{};
}

void DriverPhysics::SetActive(bool on) {
    SceneObject* body = ragdoll.get();
    if (SceneObject* rider = animated.get()) rider->setActive(!on);
    isOn = on;
    // Without a ragdoll body the rider is still hidden or shown and isOn still changes.
    if (!body) return;
    if (on) {
        // The ragdoll starts where the rider sat, moving as the vehicle moved.
        const RigidBody* vehicleBody = object().getComponentInParent<RigidBody>();
        const Vec3 velocity = vehicleBody ? vehicleBody->velocity() : Vec3(0);
        // The rest pose is relative to the parent, so it is set before detaching; afterwards the
        // same numbers would be world coordinates.
        body->transform().setLocalPosition(restPosition);
        body->transform().setLocalRotation(restRotation);
        body->setParent(nullptr);
        body->setActive(true);
        // Only a rigid body on the ragdoll's top object gets the velocity.
        if (RigidBody* limbs = body->getComponent<RigidBody>()) limbs->setVelocity(velocity);
        return;
    }
    body->setActive(false);
    body->setParent(&object(), false);
    // Set after the parent is back, so that the values mean the seat again, wherever the ragdoll
    // ended up.
    body->transform().setLocalPosition(restPosition);
    body->transform().setLocalRotation(restRotation);
}

}  // namespace ks::kit
