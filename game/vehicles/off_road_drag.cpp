/*
 * On each physics step, sorts the current racers by what their wheels touch, rescales tyre
 * stiffness when a racer goes off road or stops being off road, and pushes against the motion of
 * those off road. Each wheel's first seen stiffness is kept in `tyres`, so scaling starts from the
 * same value and can be undone. Without a track or its terrain object, the step does nothing.
 */
#include "game/vehicles/off_road_drag.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "game/race/racers.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(OffRoadDrag) {
    type.field("grip", &OffRoadDrag::grip).field("rollingDrag", &OffRoadDrag::rollingDrag);
}

namespace {
// Walks up the parents, so a collider on a child of the terrain object counts as terrain.
bool belongsTo(const SceneObject* object, const SceneObject* part) {
    for (; object; object = object->parent())
        if (object == part) return true;
    return false;
}
}  // namespace

OffRoadDrag::Surface OffRoadDrag::surfaceUnder(const std::vector<WheelCollider*>& wheels, const SceneObject* ground) {
    bool onGround = false;
    for (const WheelCollider* wheel : wheels) {
        WheelHit hit;
        if (!wheel->getGroundHit(hit)) continue;
        if (hit.collider && ground && belongsTo(&hit.collider->object(), ground)) onGround = true;
        else return Surface::Road;  // the road, a kerb, another racer: anything built to ride on
    }
    return onGround ? Surface::Ground : Surface::Air;
}

OffRoadDrag::Tyre& OffRoadDrag::tyre(WheelCollider& wheel) {
    for (Tyre& t : tyres)
        if (t.wheel.get() == &wheel) return t;
    // Stores the stiffness as it is now, so a wheel must come through here before it is scaled.
    // The push may move the list, which ends earlier references into it.
    tyres.push_back({&wheel, wheel.forwardFriction.stiffness, wheel.sidewaysFriction.stiffness, false});
    return tyres.back();
}

void OffRoadDrag::onPhysicsStep() {
    const TrackBuilder* track = currentRaceTrack();
    const SceneObject* ground = track ? track->terrainObject() : nullptr;
    if (!ground) return;
    std::erase_if(tyres, [](const Tyre& t) { return !t.wheel; });
    for (SceneObject* racer : currentRacers()) {
        auto* body = racer->getComponent<RigidBody>();
        const std::vector<WheelCollider*>& wheels = racerWheels.of(*racer);
        if (!body || wheels.empty()) continue;
        const bool offRoad = surfaceUnder(wheels, ground) == Surface::Ground;
        for (WheelCollider* wheel : wheels) {
            Tyre& t = tyre(*wheel);
            // Stiffness is written only on a change. Air counts as not off road, so a jump
            // restores full grip.
            if (offRoad == t.slowed) continue;
            t.slowed = offRoad;
            wheel->forwardFriction.stiffness = t.forwardStiffness * (offRoad ? grip : 1.0f);
            wheel->sidewaysFriction.stiffness = t.sidewaysStiffness * (offRoad ? grip : 1.0f);
        }
        if (!offRoad || body->isKinematic()) continue;
        const Vec3 v = body->velocity();
        // Scaling by mass makes the slowing the same for light and heavy racers: 20 m/s at 0.35
        // gives 7 m/s². Vertical speed is left out so falls aren't braked, and a negative
        // rollingDrag is held at 0 so it can't push.
        body->addForce(-Vec3(v.x, 0, v.z) * body->mass() * std::max(0.0f, rollingDrag));
    }
}

}  // namespace ks
