/*
 * Lends a vehicle to a path follower and takes it back. begin() stores the vehicle, its entry
 * speed and the follower, which end() needs to undo the handover. done() only reports, so the
 * caller has to call end() to free the body and controls.
 */
#include "game/modes/stunt/stunt_path_ride.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/nav/waypoint_path_follower.h"
#include "engine/physics/rigid_body.h"

namespace ks {

bool StuntPathRide::begin(const StuntVehicle& vehicle, SceneObject* path) {
    SceneObject* root = vehicle.rootObject();
    if (!vehicle || !path || path->childCount() == 0) return false;
    // Closes a ride still under way while rider still names its vehicle, so that one gets its
    // controls back.
    if (active) end();
    rider = vehicle;
    speedIn = vehicle.speedKmh() / 3.6f;
    WaypointPathFollower* mover = root->getComponent<WaypointPathFollower>();
    if (!mover) mover = root->addComponent<WaypointPathFollower>();
    follower = *mover;
    vehicle.setControlEnabled(false);
    if (RigidBody* body = root->getComponentInChildren<RigidBody>(true)) body->setKinematic(true);
    mover->loop = false;
    mover->faceTravelDirection = true;
    mover->turnSpeed = 0;
    // The clamp limits the ride, not the exit: 144 km/h comes in as 40 m/s, rides at 30 and leaves
    // at 40. Only a slow entry is raised, to 12, in end().
    mover->speed = std::clamp(speedIn, kSlowest, kFastest);
    mover->setPathContainer(path);
    mover->setEnabled(true);
    mover->start();
    active = true;
    return true;
}

bool StuntPathRide::done() const {
    const WaypointPathFollower* mover = follower.get();
    return !mover || !rider.rootObject() || mover->finished();
}

void StuntPathRide::end() {
    if (!active) return;
    active = false;
    if (WaypointPathFollower* mover = follower.get()) {
        mover->setEnabled(false);
        mover->clear();
    }
    SceneObject* root = rider.rootObject();
    if (root)
        if (RigidBody* body = root->getComponentInChildren<RigidBody>(true)) {
            body->setKinematic(false);
            body->setAngularVelocity(Vec3(0));
            body->setVelocity(root->transform().forward() * std::max(speedIn, kSlowest));
        }
    rider.setControlEnabled(true);
    rider = StuntVehicle();
}

}  // namespace ks
