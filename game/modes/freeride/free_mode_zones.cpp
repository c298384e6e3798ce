/*
 * Reacts to vehicles entering and leaving trigger volumes on the map. A checkpoint stores its own
 * object in a handler on the vehicle, and the handler later turns that object into a respawn pose.
 * The drag zone slows a vehicle for a fixed time and then re-arms itself, while the speed-limit
 * and camera zones write new values on entry and again on exit. Both timed effects finish through
 * callLater, with the zone's colliders disabled in the meantime.
 */
#include "game/modes/freeride/free_mode_zones.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/game_mode.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

KS_REGISTER_COMPONENT(FreeModeCheckPointHandler) {
    type.field("CheckPointPosition", &FreeModeCheckPointHandler::CheckPointPosition);
}
KS_REGISTER_COMPONENT(CheckPointFreeMode) { type.field("CheckPointSound", &CheckPointFreeMode::CheckPointSound); }
KS_REGISTER_COMPONENT(SpeedReducerFreeMode) { type.field("Playerdummy", &SpeedReducerFreeMode::Playerdummy); }
KS_REGISTER_COMPONENT(SpeedReducer) {}
KS_REGISTER_COMPONENT(FreeModeCameraChangeTrigger) {
    type.field("bikeCam", &FreeModeCameraChangeTrigger::bikeCam)
        .field("distance", &FreeModeCameraChangeTrigger::distance)
        .field("height", &FreeModeCameraChangeTrigger::height)
        .field("angle", &FreeModeCameraChangeTrigger::angle);
}

// The pose is read from the marker's transform at the moment of asking, not copied when the
// checkpoint was crossed. With no marker stored it returns nullopt, so callers must handle a
// vehicle that has no checkpoint yet.
std::optional<RespawnPose> FreeModeCheckPointHandler::checkPointPosition() const {
    const SceneObject* point = CheckPointPosition.get();
    if (!point) return std::nullopt;
    return RespawnPose{point->transform().position(), point->transform().rotation()};
}

void CheckPointFreeMode::onTriggerEnter(Collider& other) {
    SceneObject& vehicle = other.object().root();
    if (!vehicle.compareTag("Player")) return;
    // The handler is created on the first checkpoint if the vehicle lacks one. Later checkpoints
    // overwrite the same reference, so the last one crossed wins.
    auto* handler = vehicle.getComponentInChildren<FreeModeCheckPointHandler>(true);
    if (!handler) handler = vehicle.addComponent<FreeModeCheckPointHandler>();
    handler->CheckPointPosition = &object();
    if (CheckPointSound) CheckPointSound->Play();
    // Used once per ride: the volume goes at once, the marker ten seconds later.
    for (Collider* shape : object().getComponents<Collider>()) shape->setEnabled(false);
    callLater(&CheckPointFreeMode::hideCheckpoint, kHideAfter);
}

// Deactivates the children and leaves the object itself active, as the handler still refers to it
// for the respawn pose.
void CheckPointFreeMode::hideCheckpoint() {
    for (size_t k = 0; k < object().childCount(); ++k) object().child(k).setActive(false);
}

void SpeedReducerFreeMode::onTriggerEnter(Collider& other) {
    SceneObject& vehicle = other.object().root();
    // A non-empty slowed doubles as the busy flag, so a second collider of the same vehicle cannot
    // start another slowdown.
    if (!vehicle.compareTag("Player") || slowed) return;
    auto* body = vehicle.getComponent<RigidBody>();
    if (!body) return;
    body->setDrag(kSlowDrag);
    slowed = &vehicle;
    for (Collider* shape : object().getComponents<Collider>()) shape->setEnabled(false);
    callLater(&SpeedReducerFreeMode::restore, kSlowFor);
}

// Runs kSlowFor seconds after entry, wherever the vehicle is by then. Drag goes to the fixed
// kFreeRideDrag, not to a remembered value. The zone is re-armed even if the vehicle is gone.
void SpeedReducerFreeMode::restore() {
    if (SceneObject* vehicle = slowed.get())
        if (auto* body = vehicle->getComponent<RigidBody>()) body->setDrag(kFreeRideDrag);
    slowed = nullptr;
    for (Collider* shape : object().getComponents<Collider>()) shape->setEnabled(true);
}

namespace {

// Searches from the root because the collider that touched the zone may sit on a child part.
MotorcycleController* bikeOf(Collider& other) {
    return other.object().root().getComponentInChildren<MotorcycleController>(true);
}

}  // namespace

void SpeedReducer::onTriggerEnter(Collider& other) {
    if (MotorcycleController* bike = bikeOf(other))
        bike->forwardSpeedLimit = sceneMode(engine()).is(GameMode::FreeRide) ? kFreeRideLimit : kInsideLimit;
}

// Leaving sets a fixed limit instead of restoring an earlier one: 90 outside free ride, and 200 in
// free ride, the same as on entry.
void SpeedReducer::onTriggerExit(Collider& other) {
    if (MotorcycleController* bike = bikeOf(other))
        bike->forwardSpeedLimit = sceneMode(engine()).is(GameMode::FreeRide) ? kFreeRideLimit : kOutsideLimit;
}

void FreeModeCameraChangeTrigger::onTriggerEnter(Collider& other) {
    if (!bikeOf(other)) return;
    // An assigned bikeCam takes precedence; if it is not a BikeCamera the zone does nothing and
    // does not fall back to the shared instance.
    BikeCamera* camera = bikeCam ? dynamic_cast<BikeCamera*>(bikeCam.get()) : BikeCamera::instance.get();
    if (!camera) return;
    camera->distance = distance;
    camera->height = height;
    camera->Angle = angle;
}

void FreeModeCameraChangeTrigger::onTriggerExit(Collider& other) {
    if (!bikeOf(other)) return;
    BikeCamera* camera = bikeCam ? dynamic_cast<BikeCamera*>(bikeCam.get()) : BikeCamera::instance.get();
    if (camera) camera->CameraFor_freeMode();
}

}  // namespace ks
