/*
 * Gives a physics vehicle its template strengths at creation, and later handles its finish
 * slowdown and freeze.
 */
#include "game/race/physics_race_vehicle.h"

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace ks {

void PhysicsRaceVehicle::onCreate() {
    // Parts come first because the setters below need a controller; a start value of zero or less
    // skips its setter.
    if (!hasController()) addReferenceParts();
    if (startEnginePower > 0) setEnginePower(startEnginePower);
    if (startShiftPower > 0) setShiftPower(startShiftPower);
    if (startForwardSpeedLimit > 0) setForwardSpeedLimit(startForwardSpeedLimit);
    if (startBrakePower > 0) setBrakePower(startBrakePower);
}

void PhysicsRaceVehicle::freeze() { freezePhysicsVehicle(object()); }

void PhysicsRaceVehicle::slowBodyForResult() {
    // Direction is kept: 20 m/s becomes 5, and a second call would leave 1.25.
    if (auto* body = getComponent<RigidBody>()) body->setVelocity(body->velocity() * 0.25f);
}

}  // namespace ks
