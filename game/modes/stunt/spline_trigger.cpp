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

void setOwnTrigger(Component& volume, bool on) {
    if (Collider* own = volume.getComponent<Collider>()) own->setEnabled(on);
}

void aimSideCamera(const Ref<SceneObject>& camera, const Ref<SceneObject>& subject) {
    SceneObject* cam = camera.get();
    const SceneObject* target = subject.get();
    if (!cam || !target || !cam->activeInHierarchy()) return;
    const Vec3 towards = target->transform().position() - cam->transform().position();
    if (glm::length(towards) > 1e-3f) cam->transform().setRotation(lookRotation(glm::normalize(towards), Vec3(0, 1, 0)));
}

}  // namespace

// --- SplineTrigger

void SplineTrigger::onTriggerEnter(Collider& other) {
    if (ride.riding()) return;
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    if (!vehicle) return;
    SceneObject* path = vehicle.quadBike() && SpiralPathATv ? SpiralPathATv.get() : SpiralPath.get();
    if (!ride.begin(vehicle, path)) return;
    Bike = *vehicle.rootObject();
    show(Cam, true);
    setOwnTrigger(*this, false);
    show(otherTrigger, false);
    rideSeconds = 0;
}

void SplineTrigger::onPhysicsStep() {
    if (!ride.riding()) return;
    rideSeconds += static_cast<float>(engine().time().fixedStep());
    if (ride.done() || rideSeconds > kLongestRide) finishRide();
}

void SplineTrigger::finishRide() {
    ride.end();
    show(Cam, false);
    setOwnTrigger(*this, true);
    callLater("showOtherTrigger", kOtherTriggerDelay);
}

void SplineTrigger::showOtherTrigger() { show(otherTrigger, true); }

void SplineTrigger::onLateFrame() { aimSideCamera(Cam, Bike); }

// --- SplineTriggerMy

void SplineTriggerMy::onTriggerEnter(Collider& other) {
    if (ride.riding()) return;
    const StuntVehicle vehicle = StuntVehicle::fromContact(other.object());
    // The spirals are the bike's: a quad bike rides on under them.
    if (!vehicle || vehicle.quadBike()) return;
    if (!ride.begin(vehicle, SpiralPath.get())) return;
    Bike = *vehicle.rootObject();
    show(Cam, true);
    setOwnTrigger(*this, false);
    show(otherTrigger1, false);
    rideSeconds = 0;
}

void SplineTriggerMy::onPhysicsStep() {
    if (!ride.riding()) return;
    rideSeconds += static_cast<float>(engine().time().fixedStep());
    if (ride.done() || rideSeconds > timeToRotate) finishRide();
}

void SplineTriggerMy::finishRide() {
    ride.end();
    show(Cam, false);
    setOwnTrigger(*this, true);
    callLater("rearmOthers", kOtherTriggerDelay);
}

void SplineTriggerMy::rearmOthers() {
    show(otherTrigger1, true);
    if (SceneObject* companion = otherTrigger2.get())
        if (Collider* trigger = companion->getComponent<Collider>()) trigger->setEnabled(true);
}

void SplineTriggerMy::onLateFrame() { aimSideCamera(Cam, Bike); }

}  // namespace ks
