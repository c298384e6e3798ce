/*
 * Moves a racing vehicle's rider between two poses, seated and lying beside the vehicle, and keeps
 * the vehicle's crash mark in step with them. A knock, a crash call or a crash noticed in the
 * frame update all end in the same fall, which schedules the way back. The down flag lets one fall
 * run at a time, and the rider returns to the seat pose stored when it was first found.
 */
#include "game/race/ai/bike_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/ai/racer_handling.h"
#include "game/race/race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(BikeAnimation) {
    type.field("rider", &BikeAnimation::rider)
        .field("animator", &BikeAnimation::animator)
        .field("putBackDelay", &BikeAnimation::putBackDelay)
        .op("KnockOff", &BikeAnimation::KnockOff)
        .op("Crash", &BikeAnimation::Crash)
        .op("PutBack", &BikeAnimation::PutBack);
}

void BikeAnimation::onCreate() { findRider(); }

void BikeAnimation::findRider() {
    if (!rider)
        if (SceneObject* child = object().findChild("Rider")) rider = child;
    if (rider && !animator) animator = rider->getComponent<Animator>();
    // Read once, and before fall() moves the rider, so the lying pose is not taken for the seat.
    if (rider && !seatKnown) {
        seatPosition = rider->transform().localPosition();
        seatRotation = rider->transform().localRotation();
        seatKnown = true;
    }
}

void BikeAnimation::onFrame() {
    // A fall or a hard hit inside the vehicle's own physics is a crash like any other.
    if (down) return;
    const RaceVehicle* vehicle = findRaceVehicle(object());
    if (vehicle && vehicle->crashed()) fall("Crash");
}

void BikeAnimation::KnockOff() {
    if (down) return;
    crashRacer(object());
    fall("KnockOff");
}

void BikeAnimation::Crash() {
    if (down) return;
    crashRacer(object());
    fall("Crash");
}

void BikeAnimation::fall(const char* animatorTrigger) {
    down = true;
    falls += 1;
    findRider();
    if (Animator* a = animator.get()) a->setTrigger(animatorTrigger);
    // The seat's height cancels out of the lying position: from a seat at y 0.9, 0.9 + (0.35 -
    // 0.9) gives 0.35.
    if (SceneObject* body = rider.get()) {
        // Without fall clips the rider lies on the ground beside the vehicle.
        body->transform().setLocalPosition(seatPosition + Vec3(1.1f, 0.35f - seatPosition.y, -0.6f));
        body->transform().setLocalRotation(seatRotation * angleAxis(90, kForward));
    }
    callLater("PutBack", putBackDelay);
}

void BikeAnimation::PutBack() {
    // Drops the scheduled call when the rider is put back early; left pending, it could cut the
    // next fall short.
    cancelCall("PutBack");
    if (!down) return;
    down = false;
    if (SceneObject* body = rider.get()) {
        body->transform().setLocalPosition(seatPosition);
        body->transform().setLocalRotation(seatRotation);
    }
    if (Animator* a = animator.get()) a->setTrigger("Ride");
    OpponentController* driver = getComponent<OpponentController>();
    if (driver && driver->enabled() && driver->character_mode == CharacterMode::AI) driver->resetCrashOpponent();
    else if (auto* bike = getComponent<MotorcycleController>(); bike && bike->crashed()) bike->uprightReset();
    // Comes after the reset, since a motorcycle's crash clears only once it is upright; a crash
    // still marked would make onFrame start a new fall.
    recoverRacer(object());
}

}  // namespace ks
