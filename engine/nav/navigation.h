#pragma once
// Navigation: the engine service behind every navigation component. It holds the mesh agents
// walk on, the crowd that moves them each physics step and the cache of baked meshes, so a
// scene reloaded with the same geometry does not bake again.
#include <cstdint>
#include <filesystem>
#include <future>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_settings.h"

class dtCrowd;
struct dtCrowdAgent;

namespace ks {

class NavMeshAgent;

class Navigation : public EngineService {
public:
    explicit Navigation(Engine& engine);
    ~Navigation() override;

    // Agents move before the physics world steps, so kinematic bodies follow them in the same step.
    int order() const override { return -150; }
    // Moves every agent on the mesh by one physics step.
    void simulate(double step) override;

    // --- the mesh agents walk on
    // Makes a mesh the one agents walk on (nullptr: none); agents are placed on it again.
    void setActiveMesh(NavMeshPtr mesh);
    // The mesh agents walk on, or nullptr.
    const NavMeshPtr& activeMesh() const { return mesh; }

    // --- baking with the cache
    // Bakes the geometry, or returns the cached mesh of identical geometry and settings;
    // nullptr when nothing walkable comes out. `fromCache` tells which happened.
    NavMeshPtr bake(const NavGeometry& geometry, const NavMeshSettings& settings, bool* fromCache = nullptr,
                    NavBakeStatistics* statistics = nullptr);
    // Keeps baked meshes as files in the folder too (empty: memory only). By default the folder
    // is "navmesh-cache" beside the settings file, or none when the store lives in memory.
    void setCacheDirectory(std::filesystem::path folder) { cacheFolder = std::move(folder); }
    // Waits until cache files still being written in the background are complete.
    void finishCacheWrites();
    // Forgets every cached mesh held in memory.
    void clearCache() { cache.clear(); }
    // Number of meshes cached in memory.
    size_t cachedMeshCount() const { return cache.size(); }

    // --- agents (used by NavMeshAgent)
    // Registers an agent and puts it on the mesh at its object's position when there is one.
    void addAgent(NavMeshAgent& agent);
    // Takes an agent off the crowd and forgets it.
    void removeAgent(NavMeshAgent& agent);
    // Puts a registered agent on the mesh at the point nearest to `position`; false when there
    // is no mesh or no mesh near it.
    bool placeAgent(NavMeshAgent& agent, const Vec3& position);
    // Steers the agent to the reachable point nearest to its destination; false off the mesh.
    bool requestDestination(NavMeshAgent& agent);
    // Brakes the agent to a halt where it is.
    void requestHalt(NavMeshAgent& agent);
    // The crowd's record of an agent, or nullptr when it is not on the mesh.
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    // Metres left along the agent's path to its goal (past the current leg of a long path as the
    // crow flies); infinity when unknown.
    float pathLength(const NavMeshAgent& agent) const;
    // Number of agents the crowd is moving.
    int activeAgentCount() const;

private:
    static constexpr int kMaxAgents = 256;
    static constexpr size_t kCachedMeshes = 4;

    void rebuildCrowd();
    void pushParameters(NavMeshAgent& agent);
    void beforeStep(NavMeshAgent& agent);
    void afterStep(NavMeshAgent& agent, float step);
    NavMeshPtr loadCached(uint64_t key, const NavMeshSettings& settings) const;
    void storeCached(uint64_t key, const NavMeshPtr& baked);

    NavMeshPtr mesh;
    dtCrowd* crowd = nullptr;
    std::vector<Ref<NavMeshAgent>> agents;
    std::list<std::pair<uint64_t, NavMeshPtr>> cache;  // most recently used first
    std::filesystem::path cacheFolder;
    std::vector<std::future<void>> pendingWrites;
};

}  // namespace ks
