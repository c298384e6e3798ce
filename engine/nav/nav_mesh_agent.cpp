/*
 * Keeps a destination and a stop flag for one object and turns changes to them into Navigation
 * requests. The destination is stored before the crowd is asked for anything, so one set while the
 * agent is disabled or has no mesh is not lost. A crowdIndex below zero means there is no place in
 * the crowd, and stopping or resuming then changes only the flag. Velocity and position are read
 * from the live crowd agent, with a fallback when there is none.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/nav/navigation.h"

namespace ks {

// isStopped is a property so that writes go through setStopped; setting the flag alone would not
// tell the crowd.
KS_REGISTER_COMPONENT(NavMeshAgent) {
    type.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setStopped)
        .op("stop", &NavMeshAgent::stop)
        .op("resume", &NavMeshAgent::resume)
        .op("resetPath", &NavMeshAgent::resetPath)
        .op("setDestinationObject", &NavMeshAgent::setDestinationObject);
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    // Scripts re-send the same goal every step; a new search each time would only cost time.
    const bool same = hasDestination && glm::distance(target, requestedDestination) < 0.01f;
    // This exit leaves requestedDestination as it was, so slow drift adds up: a goal moved by
    // 0.006 is skipped, and a second such move, now 0.012 from the stored point, starts a new
    // request. An Invalid status lets the same goal be tried again.
    if (same && crowdIndex >= 0 && status != NavPathStatus::Invalid) return true;
    requestedDestination = target;
    hasDestination = true;
    arrived = false;
    if (!isActiveAndEnabled()) return true;
    Navigation& navigation = engine().service<Navigation>();
    if (!navigation.activeMesh()) return true;
    return navigation.requestDestination(*this);
}

bool NavMeshAgent::setDestinationObject(SceneObject* target) {
    if (!target) {
        Log::warningf("NavMeshAgent on ", object().name(), ": no destination object given");
        return false;
    }
    return setDestination(target->transform().position());
}

void NavMeshAgent::resetPath() {
    // requestedDestination keeps its value but no longer counts, so sending the same point again
    // starts a new search.
    hasDestination = false;
    arrived = false;
    status = NavPathStatus::Invalid;
    if (auto* navigation = engine().findService<Navigation>()) navigation->requestHalt(*this);
}

bool NavMeshAgent::hasPath() const {
    // status may still describe the previous destination while a search runs, because
    // setDestination does not reset it. A pending search therefore counts as no path.
    if (!hasDestination || crowdIndex < 0 || pathPending()) return false;
    return status != NavPathStatus::Invalid;
}

bool NavMeshAgent::pathPending() const {
    auto* navigation = engine().findService<Navigation>();
    const dtCrowdAgent* agent = navigation ? navigation->crowdAgent(*this) : nullptr;
    if (!agent || !hasDestination) return false;
    return agent->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return hasDestination ? status : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps an arrival test such as remainingDistance() < 1 from passing when there is no
    // path.
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    // After arrival this is the straight gap to steeringTarget, which can be above zero.
    if (arrived) return glm::distance(nextPosition(), steeringTarget);
    return engine().service<Navigation>().pathLength(*this);
}

void NavMeshAgent::setStopped(bool value) {
    if (stopped == value) return;
    stopped = value;
    auto* navigation = engine().findService<Navigation>();
    if (!navigation || crowdIndex < 0) return;
    if (stopped)
        navigation->requestHalt(*this);
    else if (hasDestination)
        navigation->requestDestination(*this);
}

bool NavMeshAgent::warp(const Vec3& position) {
    Navigation& navigation = engine().service<Navigation>();
    if (!isActiveAndEnabled() || !navigation.activeMesh()) {
        // Placed on the mesh once it is enabled or a mesh is baked.
        transform().setPosition(position + Vec3(0, baseOffset, 0));
        return true;
    }
    if (!navigation.placeAgent(*this, position)) {
        Log::warningf("NavMeshAgent on ", object().name(), ": cannot warp to a point away from the navigation mesh");
        return false;
    }
    // The old path began somewhere else, so the kept destination is requested anew. A stopped
    // agent is left out because resume makes that request.
    if (hasDestination && !stopped) navigation.requestDestination(*this);
    return true;
}

Vec3 NavMeshAgent::velocity() const {
    auto* navigation = engine().findService<Navigation>();
    const dtCrowdAgent* agent = navigation ? navigation->crowdAgent(*this) : nullptr;
    return agent ? Vec3(agent->vel[0], agent->vel[1], agent->vel[2]) : Vec3(0);
}

Vec3 NavMeshAgent::desiredVelocity() const {
    auto* navigation = engine().findService<Navigation>();
    const dtCrowdAgent* agent = navigation ? navigation->crowdAgent(*this) : nullptr;
    // dvel is what the path asks for, before avoidance and the acceleration limit shape it into
    // vel.
    return agent ? Vec3(agent->dvel[0], agent->dvel[1], agent->dvel[2]) : Vec3(0);
}

Vec3 NavMeshAgent::nextPosition() const {
    auto* navigation = engine().findService<Navigation>();
    const dtCrowdAgent* agent = navigation ? navigation->crowdAgent(*this) : nullptr;
    if (agent) return Vec3(agent->npos[0], agent->npos[1], agent->npos[2]);
    // Undoes the offset warp adds: an object at height 2.5 with baseOffset 0.5 stands at 2.
    return transform().position() - Vec3(0, baseOffset, 0);
}

void NavMeshAgent::onEnable() {
    engine().service<Navigation>().addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* navigation = engine().findService<Navigation>()) navigation->removeAgent(*this);
}

}  // namespace ks
