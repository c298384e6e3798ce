#include "engine/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_file.h"

namespace ks {

namespace {

// Agents larger than this still walk, but their neighbours are looked up in a coarser grid.
constexpr float kCrowdAgentRadius = 4.0f;
// A position handed over by a body or script that is further than this from the agent's own is
// a jump, not a step, and the agent is placed on the mesh again.
constexpr float kTeleportDistance = 2.0f;
// Agents closer than this to their goal count as arrived even with no stopping distance.
constexpr float kArrivalDistance = 0.05f;
// Share of an agent's deceleration its braking towards the goal is planned with.
constexpr float kPlannedBraking = 0.7f;
constexpr int kMaxCorners = 256;
// Longest path the reachability search of a new destination follows.
constexpr int kReachabilityPolygons = 4096;
// Polygons in one leg handed to the crowd, and how few may be left before the next leg is asked
// for; the crowd adds its own 32-polygon head start, staying well under its 256.
constexpr int kLegPolygons = 128;
constexpr int kNextLegPolygons = 24;

Vec3 toVec3(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace

Navigation::Navigation(Engine& engine) {
    // Beside the settings file is the user's data directory; an in-memory store means a test
    // run, which leaves no files behind.
    const std::filesystem::path& store = engine.config().storeFile;
    if (!store.empty()) cacheFolder = store.parent_path() / "navmesh-cache";
}

Navigation::~Navigation() {
    finishCacheWrites();
    dtFreeCrowd(crowd);
}

// --- the mesh

void Navigation::setActiveMesh(NavMeshPtr newMesh) {
    if (newMesh == mesh) return;
    mesh = std::move(newMesh);
    rebuildCrowd();
}

void Navigation::rebuildCrowd() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (auto& agent : agents) agent->crowdIndex = -1;
    if (!mesh) return;
    crowd = dtAllocCrowd();
    if (!crowd->init(kMaxAgents, kCrowdAgentRadius, &mesh->detourMesh())) {
        Log::warning("Navigation: the crowd could not be set up on the mesh");
        dtFreeCrowd(crowd);
        crowd = nullptr;
        return;
    }
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    for (auto& agent : agents) {
        if (!placeAgent(*agent, agent->transform().position() - Vec3(0, agent->baseOffset, 0))) continue;
        if (agent->hasDestination && !agent->stopped) requestDestination(*agent);
    }
}

// --- baking

NavMeshPtr Navigation::bake(const NavGeometry& geometry, const NavMeshSettings& settings, bool* fromCache,
                            NavBakeStatistics* statistics) {
    if (fromCache) *fromCache = false;
    const NavMeshSettings clean = settings.sanitized();
    const uint64_t key = geometry.hash() ^ (clean.hash() * 0x9e3779b97f4a7c15ull);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->first != key) continue;
        cache.splice(cache.begin(), cache, it);
        if (fromCache) *fromCache = true;
        return cache.front().second;
    }
    NavMeshPtr baked = geometry.empty() ? nullptr : loadCached(key, clean);
    if (baked) {
        if (fromCache) *fromCache = true;
    } else {
        baked = NavMeshBuilder::build(geometry, clean, 0, statistics);
        if (!baked) return nullptr;
        storeCached(key, baked);
    }
    cache.emplace_front(key, baked);
    if (cache.size() > kCachedMeshes) cache.pop_back();
    return baked;
}

NavMeshPtr Navigation::loadCached(uint64_t key, const NavMeshSettings& settings) const {
    if (cacheFolder.empty()) return nullptr;
    return readNavMeshFile(navMeshCacheFile(cacheFolder, key), key, settings);
}

void Navigation::storeCached(uint64_t key, const NavMeshPtr& baked) {
    if (cacheFolder.empty()) return;
    std::erase_if(pendingWrites, [](std::future<void>& write) {
        return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The mesh never changes once baked, so the file is written while the scene goes on.
    pendingWrites.push_back(std::async(std::launch::async, [file = navMeshCacheFile(cacheFolder, key), key, baked] {
        writeNavMeshFile(file, key, *baked);
    }));
}

void Navigation::finishCacheWrites() {
    for (auto& write : pendingWrites) write.wait();
    pendingWrites.clear();
}

// --- agents

void Navigation::addAgent(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.emplace_back(agent);
    if (!crowd) return;
    if (!placeAgent(agent, agent.transform().position() - Vec3(0, agent.baseOffset, 0))) return;
    if (agent.hasDestination && !agent.stopped) requestDestination(agent);
}

void Navigation::removeAgent(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    std::erase_if(agents, [&](const Ref<NavMeshAgent>& a) { return !a || a == &agent; });
}

bool Navigation::placeAgent(NavMeshAgent& agent, const Vec3& position) {
    if (!crowd) return false;
    auto onMesh = mesh->nearestPoint(position, std::max(2.0f, agent.radius * 4));
    if (!onMesh) {
        if (!agent.warnedOffMesh)
            Log::warningf("NavMeshAgent on ", agent.object().name(), ": no navigation mesh near its position");
        agent.warnedOffMesh = true;
        return false;
    }
    if (agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.appliedSpeed = -1;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    // No separation force: it pushes riders apart across several metres, off their goals;
    // avoidance and the crowd's overlap resolution keep them from running into each other.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE;
    const int index = crowd->addAgent(&onMesh->x, &params);
    if (index < 0) {
        Log::warningf("NavMeshAgent on ", agent.object().name(), ": the crowd is full (", kMaxAgents, " agents)");
        return false;
    }
    agent.crowdIndex = index;
    agent.warnedOffMesh = false;
    agent.appliedSpeed = agent.speed;
    agent.appliedAcceleration = agent.acceleration;
    agent.appliedRadius = agent.radius;
    agent.appliedHeight = agent.height;
    if (agent.updatePosition) {
        agent.transform().setPosition(*onMesh + Vec3(0, agent.baseOffset, 0));
        agent.writtenVersion = agent.transform().version();
    }
    return true;
}

bool Navigation::requestDestination(NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex < 0) return false;
    auto target = mesh->nearestPointWidening(agent.requestedDestination);
    if (!target) {
        if (!agent.warnedFarDestination || glm::distance(agent.warnedDestination, agent.requestedDestination) > 0.01f)
            Log::warningf("NavMeshAgent on ", agent.object().name(), ": the destination is nowhere near the navigation mesh");
        agent.warnedFarDestination = true;
        agent.warnedDestination = agent.requestedDestination;
        agent.status = NavPathStatus::Invalid;
        return false;
    }
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    dtPolyRef ref = 0;
    float snapped[3];
    mesh->query().findNearestPoly(&target->x, extents, &mesh->filter(), &ref, snapped);
    if (ref == 0) {
        agent.status = NavPathStatus::Invalid;
        return false;
    }
    // A goal up to an agent's height above the surface (the centre of a trigger volume) counts
    // as reached on the ground below it.
    const Vec3 offMesh = agent.requestedDestination - toVec3(snapped);
    const bool besideMesh = glm::length(Vec3(offMesh.x, 0, offMesh.z)) > mesh->settings().agentRadius + 1.0f ||
                            offMesh.y > mesh->settings().agentHeight + 1.0f || offMesh.y < -1.0f;
    const float wantedGoal[3] = {snapped[0], snapped[1], snapped[2]};
    agent.status = besideMesh ? NavPathStatus::Partial : NavPathStatus::Complete;

    // One full search settles reachability (the crowd would keep chasing a goal it cannot
    // reach) and splits long paths into legs: Debian's Detour asserts on a crowd path of 256
    // polygons or more, which a lap of a large track easily needs.
    const dtCrowdAgent* record = crowd->getAgent(agent.crowdIndex);
    std::vector<dtPolyRef> path(kReachabilityPolygons);
    int pathCount = 0;
    const dtStatus search = mesh->query().findPath(record->corridor.getFirstPoly(), ref, record->npos, snapped,
                                                   &mesh->filter(), path.data(), &pathCount, kReachabilityPolygons);
    const bool cutShort = dtStatusDetail(search, DT_OUT_OF_NODES) || dtStatusDetail(search, DT_BUFFER_TOO_SMALL);
    agent.finalLeg = true;
    if (dtStatusSucceed(search) && pathCount > 0) {
        const float wanted[3] = {snapped[0], snapped[1], snapped[2]};
        if (pathCount > kLegPolygons || (cutShort && path[pathCount - 1] != ref)) {
            ref = path[std::min(pathCount, kLegPolygons) - 1];
            mesh->query().closestPointOnPoly(ref, wanted, snapped, nullptr);
            agent.finalLeg = false;
        } else if (path[pathCount - 1] != ref) {
            // Cut off from the goal: the closest place the agent can get to becomes the goal.
            ref = path[pathCount - 1];
            mesh->query().closestPointOnPoly(ref, wanted, snapped, nullptr);
            agent.status = NavPathStatus::Partial;
        }
    }
    if (!crowd->requestMoveTarget(agent.crowdIndex, ref, snapped)) {
        agent.status = NavPathStatus::Invalid;
        return false;
    }
    agent.steeringTarget = toVec3(snapped);
    if (agent.finalLeg) agent.goal = agent.steeringTarget;
    else agent.goal = toVec3(wantedGoal);
    agent.arrived = false;
    agent.warnedFarDestination = false;
    if (agent.stopped) requestHalt(agent);
    return true;
}

void Navigation::requestHalt(NavMeshAgent& agent) {
    if (!crowd || agent.crowdIndex < 0) return;
    const float zero[3] = {0, 0, 0};
    crowd->requestMoveVelocity(agent.crowdIndex, zero);
}

const dtCrowdAgent* Navigation::crowdAgent(const NavMeshAgent& agent) const {
    if (!crowd || agent.crowdIndex < 0) return nullptr;
    return crowd->getAgent(agent.crowdIndex);
}

float Navigation::pathLength(const NavMeshAgent& agent) const {
    const dtCrowdAgent* record = crowdAgent(agent);
    if (!record) return std::numeric_limits<float>::infinity();
    const float beyondLeg = agent.finalLeg ? 0.0f : glm::distance(agent.steeringTarget, agent.goal);
    if (record->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return glm::distance(toVec3(record->npos), agent.steeringTarget) + beyondLeg;
    const dtPathCorridor& corridor = record->corridor;
    if (corridor.getPathCount() == 0) return std::numeric_limits<float>::infinity();
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    mesh->query().findStraightPath(record->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                   corners, nullptr, nullptr, &cornerCount, kMaxCorners);
    float total = 0;
    Vec3 previous = toVec3(record->npos);
    for (int i = 0; i < cornerCount; ++i) {
        const Vec3 corner = toVec3(corners + i * 3);
        total += glm::distance(previous, corner);
        previous = corner;
    }
    // A long path is planned in legs; the rest is counted as the crow flies.
    return total + glm::distance(previous, agent.steeringTarget) + beyondLeg;
}

int Navigation::activeAgentCount() const {
    if (!crowd) return 0;
    int count = 0;
    for (const auto& agent : agents)
        if (agent && agent->crowdIndex >= 0) ++count;
    return count;
}

// --- the step

void Navigation::pushParameters(NavMeshAgent& agent) {
    float topSpeed = std::max(0.0f, agent.speed);
    const float braking = std::max(0.0f, agent.acceleration);
    const dtCrowdAgent* record = crowd->getAgent(agent.crowdIndex);
    if (agent.autoBraking && agent.finalLeg && agent.hasDestination && !agent.stopped && !agent.arrived &&
        record->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // The crowd only slows down within two radii of the goal; a fast agent would overshoot.
        // Braking is planned at part of the full deceleration, since the crowd's velocity lags
        // its speed limit by a step. The path is never shorter than the straight line, so it is
        // only measured near the end.
        const float planned = kPlannedBraking * braking;
        const float brakingDistance = topSpeed * topSpeed / (2 * std::max(planned, 0.01f)) + agent.stoppingDistance;
        if (glm::distance(toVec3(record->npos), agent.steeringTarget) <= brakingDistance + 1.0f) {
            const float left = std::max(0.0f, pathLength(agent) - agent.stoppingDistance);
            topSpeed = std::min(topSpeed, std::sqrt(2 * planned * left) + 0.05f);
        }
    }
    if (agent.appliedSpeed == topSpeed && agent.appliedAcceleration == agent.acceleration &&
        agent.appliedRadius == agent.radius && agent.appliedHeight == agent.height)
        return;
    dtCrowdAgentParams params = record->params;
    params.maxSpeed = topSpeed;
    params.maxAcceleration = braking;
    params.radius = std::max(0.01f, agent.radius);
    params.height = std::max(0.01f, agent.height);
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    crowd->updateAgentParameters(agent.crowdIndex, &params);
    agent.appliedSpeed = topSpeed;
    agent.appliedAcceleration = agent.acceleration;
    agent.appliedRadius = agent.radius;
    agent.appliedHeight = agent.height;
}

void Navigation::beforeStep(NavMeshAgent& agent) {
    if (agent.crowdIndex < 0) {
        // Off the mesh so far; try again where the object is now.
        if (!placeAgent(agent, agent.transform().position() - Vec3(0, agent.baseOffset, 0))) return;
        if (agent.hasDestination && !agent.stopped) requestDestination(agent);
    }
    pushParameters(agent);
    const Vec3 objectPosition = agent.transform().position() - Vec3(0, agent.baseOffset, 0);
    const bool movedByOthers = !agent.updatePosition || agent.transform().version() != agent.writtenVersion;
    if (!movedByOthers) return;
    dtCrowdAgent* record = crowd->getEditableAgent(agent.crowdIndex);
    const Vec3 own = toVec3(record->npos);
    const Vec3 offset = objectPosition - own;
    if (glm::length(Vec3(offset.x, 0, offset.z)) < 0.001f && std::abs(offset.y) < 0.5f) return;
    if (glm::length(offset) > kTeleportDistance) {
        if (placeAgent(agent, objectPosition) && agent.hasDestination && !agent.stopped) requestDestination(agent);
        return;
    }
    // A small push by a body or script: slide the agent along the surface to follow it.
    record->corridor.movePosition(&objectPosition.x, &mesh->query(), &mesh->filter());
    dtVcopy(record->npos, record->corridor.getPos());
}

void Navigation::afterStep(NavMeshAgent& agent, float step) {
    const dtCrowdAgent* record = crowd->getAgent(agent.crowdIndex);
    const Vec3 position = toVec3(record->npos);
    const Vec3 velocity = toVec3(record->vel);

    if (!agent.finalLeg && agent.hasDestination && !agent.stopped && record->targetState == DT_CROWDAGENT_TARGET_VALID) {
        if (record->corridor.getPathCount() <= kNextLegPolygons) requestDestination(agent);
    } else if (agent.hasDestination && !agent.stopped && record->targetState == DT_CROWDAGENT_TARGET_VALID &&
               !agent.arrived) {
        const float arrival = std::max(agent.stoppingDistance, kArrivalDistance);
        if (glm::distance(position, agent.steeringTarget) <= arrival && pathLength(agent) <= arrival) {
            agent.arrived = true;
            requestHalt(agent);
        }
    } else if (agent.arrived && !agent.stopped &&
               glm::distance(position, agent.steeringTarget) > std::max(agent.stoppingDistance, kArrivalDistance) + 0.5f) {
        // Pushed away from the goal after arriving: walk back.
        requestDestination(agent);
    }
    if (record->targetState == DT_CROWDAGENT_TARGET_FAILED && agent.status != NavPathStatus::Invalid) {
        Log::warningf("NavMeshAgent on ", agent.object().name(), ": no path to the destination");
        agent.status = NavPathStatus::Invalid;
    }

    Transform& transform = agent.transform();
    if (agent.updatePosition) transform.setPosition(position + Vec3(0, agent.baseOffset, 0));
    if (agent.updateRotation && agent.angularSpeed > 0) {
        const Vec3 flat(velocity.x, 0, velocity.z);
        if (glm::length(flat) > 0.1f) {
            const float current = transform.eulerAngles().y;
            const float wanted = glm::degrees(std::atan2(flat.x, flat.z));
            const float turn = std::clamp(wrapAngle180(wanted - current), -agent.angularSpeed * step, agent.angularSpeed * step);
            transform.setRotation(quatFromEuler(Vec3(0, current + turn, 0)));
        }
    }
    agent.writtenVersion = transform.version();
}

void Navigation::simulate(double step) {
    if (!crowd) return;
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (auto& agent : agents) beforeStep(*agent);
    crowd->update(static_cast<float>(step), nullptr);
    for (auto& agent : agents)
        if (agent && agent->crowdIndex >= 0) afterStep(*agent, static_cast<float>(step));
}

}  // namespace ks
