#pragma once
// NavMeshAgent: moves its object over the active navigation mesh towards a destination, with
// the crowd's steering and avoidance of other agents. While it is disabled, or while
// updatePosition is off, the object's position is left to a rigid body or a script; the agent
// then follows wherever the object is put.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"

namespace ks {

class Navigation;

class NavMeshAgent : public Component {
public:
    // --- settings (read every physics step, so they may change at any time)
    float speed = 3.5f;            // top speed, metres per second
    float acceleration = 8.0f;     // metres per second squared, for speeding up and braking
    float angularSpeed = 120.0f;   // turn rate of the object, degrees per second
    float stoppingDistance = 0.0f; // the agent halts this close to its destination
    float radius = 0.5f;           // keeps this far from other agents
    float height = 2.0f;
    float baseOffset = 0.0f;       // the object sits this high above the mesh surface
    bool updatePosition = true;    // false: the object is not moved (a body or script moves it)
    bool updateRotation = true;    // false: the object is not turned
    bool autoBraking = true;       // slow down in time to halt at the destination

    // --- destination
    // Sends the agent to the reachable point nearest to `target`; false (with a warning) when
    // neither the agent nor the target is near the mesh. Before any mesh exists the request is
    // kept and carried out once one is baked.
    bool setDestination(const Vec3& target);
    // Sends the agent to an object's position (for content event lists); false when empty.
    bool setDestinationObject(SceneObject* target);
    // The destination last asked for.
    const Vec3& destination() const { return requestedDestination; }
    // Forgets the destination; the agent brakes to a halt.
    void resetPath();

    // --- path state
    // True while a destination is set and a path to it (or towards it) is known.
    bool hasPath() const;
    // True while the path to a new destination is still being searched.
    bool pathPending() const;
    // Complete, Partial (the destination is not reachable) or Invalid.
    NavPathStatus pathStatus() const;
    // Metres left along the path; 0 once arrived, infinity when no path is known.
    float remainingDistance() const;
    // True when the agent stands on the active mesh.
    bool isOnNavMesh() const { return crowdIndex >= 0; }

    // --- stopping
    // True while the agent is held where it is.
    bool isStopped() const { return stopped; }
    // Holds the agent (true) or lets it continue its path (false).
    void setStopped(bool value);
    // Holds the agent; its destination is kept.
    void stop() { setStopped(true); }
    // Continues towards the kept destination.
    void resume() { setStopped(false); }

    // --- moving
    // Moves the agent and its object to the mesh point nearest to `position` at once, keeping
    // its destination; false when no mesh is near it. A disabled agent, or one with no mesh
    // baked yet, just moves the object.
    bool warp(const Vec3& position);
    // The agent's current velocity, metres per second.
    Vec3 velocity() const;
    // The velocity the agent wants for its path, before acceleration limits.
    Vec3 desiredVelocity() const;
    // Where the agent stands on the mesh (the object's position minus baseOffset while
    // updatePosition is on).
    Vec3 nextPosition() const;

    // Joins the crowd at the object's position (and carries on to a kept destination).
    void onEnable() override;
    // Leaves the crowd; the object stays where it is.
    void onDisable() override;

private:
    friend class Navigation;

    Vec3 requestedDestination{0};
    bool hasDestination = false;
    bool stopped = false;
    bool arrived = false;
    int crowdIndex = -1;
    uint64_t writtenVersion = 0;   // the transform version after our last move
    Vec3 steeringTarget{0};        // the point the crowd steers to: the goal, or the end of a leg
    Vec3 goal{0};                  // the reachable point nearest to the destination
    bool finalLeg = true;          // false while the crowd has only a leg of a long path
    NavPathStatus status = NavPathStatus::Invalid;
    bool warnedOffMesh = false;
    bool warnedFarDestination = false;  // one warning per unreachable destination
    Vec3 warnedDestination{0};
    // Last values handed to the crowd, to notice changes of the public fields.
    float appliedSpeed = -1, appliedAcceleration = -1, appliedRadius = -1, appliedHeight = -1;
};

}  // namespace ks
