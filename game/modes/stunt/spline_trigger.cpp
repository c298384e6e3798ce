/*
 * Carries a stunt vehicle along a path while a separate camera watches it. StuntPathVolume runs
 * the ride: a contact begins it, physics steps time it, and finishRide() undoes the set-up.
 * SplineTrigger and SplineTriggerMy supply the path and decide which companion triggers go away
 * meanwhile and how they come back.
 */
#include "game/modes/stunt/spline_trigger.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/foundation/show.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(SplineTrigger) {
    type.field("Cam", &SplineTrigger::Cam)
        .field("SpiralPath", &SplineTrigger::SpiralPath)
        .field("SpiralPathATv", &SplineTrigger::SpiralPathATv)
        .field("otherTrigger", &SplineTrigger::otherTrigger)
        .field("Bike", &SplineTrigger::Bike)
        .field("point", &SplineTrigger::point)
        .op("showOtherTrigger", &SplineTrigger::showOtherTrigger);
}

KS_REGISTER_COMPONENT(SplineTriggerMy) {
    type.field("timeToRotate", &SplineTriggerMy::timeToRotate)
        .field("Cam", &SplineTriggerMy::Cam)
        .field("SpiralPath", &SplineTriggerMy::SpiralPath)
        .field("otherTrigger1", &SplineTriggerMy::otherTrigger1)
        .field("otherTrigger2", &SplineTriggerMy::otherTrigger2)
        .field("Bike", &SplineTriggerMy::Bike)
        .op("rearmOthers", &SplineTriggerMy::rearmOthers);
}

namespace {

// Switches the collider, not the object, so the volume's own steps go on running during the ride.
void setOwnTrigger(Component& volume, bool on) {
    if (Collider* own = volume.getComponent<Collider>()) own->setEnabled(on);
}

}  // namespace

// --- the ride

void StuntPathVolume::onTriggerEnter(Collider& other) {
    if (ride.riding()) return;
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    // Nothing is changed until the ride has begun, so a refused one leaves the camera, this
    // trigger and the companions alone.
    if (!vehicle || !ride.begin(vehicle, pathFor(vehicle))) return;
    Bike = *vehicle.rootObject();
    show(Cam, true);
    setOwnTrigger(*this, false);
    hideCompanions();
    rideSeconds = 0;
}

void StuntPathVolume::onPhysicsStep() {
    if (!ride.riding()) return;
    rideSeconds += static_cast<float>(engine().time().fixedStep());
    // The time limit ends a ride that does not report done, which would otherwise keep the camera
    // on and this trigger off.
    if (ride.done() || rideSeconds > longestRide()) finishRide();
}

void StuntPathVolume::finishRide() {
    ride.end();
    show(Cam, false);
    setOwnTrigger(*this, true);
    // This volume's trigger is back at once, but its companions wait for the delay.
    callLater(companionsBackOperation(), kCompanionDelay);
}

void StuntPathVolume::onLateFrame() {
    SceneObject* camera = Cam.get();
    const SceneObject* subject = Bike.get();
    // Bike stays set after a ride, so the camera's active state is what stops the aiming.
    if (!camera || !subject || !camera->activeInHierarchy()) return;
    const Vec3 towards = subject->transform().position() - camera->transform().position();
    // Normalizing a zero vector gives no usable direction, so a camera practically on top of its
    // subject keeps its last rotation.
    if (glm::length(towards) > 1e-3f)
        camera->transform().setRotation(lookRotation(glm::normalize(towards), Vec3(0, 1, 0)));
}

// --- SplineTrigger

SceneObject* SplineTrigger::pathFor(const StuntVehicle& vehicle) const {
    // A quad bike without a path of its own falls back to the common one.
    return vehicle.quadBike() && SpiralPathATv ? SpiralPathATv.get() : SpiralPath.get();
}

void SplineTrigger::hideCompanions() { show(otherTrigger, false); }

void SplineTrigger::showOtherTrigger() { show(otherTrigger, true); }

// --- SplineTriggerMy

SceneObject* SplineTriggerMy::pathFor(const StuntVehicle& vehicle) const {
    // The spirals are the bike's: a quad bike rides on under them.
    return vehicle.quadBike() ? nullptr : SpiralPath.get();
}

// Only the first companion is hidden; the second is left as it is until rearmOthers().
void SplineTriggerMy::hideCompanions() { show(otherTrigger1, false); }

void SplineTriggerMy::rearmOthers() {
    show(otherTrigger1, true);
    // The second companion gets its collider switched on, not its object shown, so a trigger that
    // was turned off can fire again.
    if (SceneObject* companion = otherTrigger2.get())
        if (Collider* trigger = companion->getComponent<Collider>()) trigger->setEnabled(true);
}

}  // namespace ks
