/*
 * Keeps a rider circling through a list of points. The start fills the list, draws the speed and
 * queues the first destination; from then on the physics step measures the distance to point
 * `count`, advances it on arrival and sends the agent on. Since `count` alone says where the rider
 * is heading, goToCurrentPoint can be repeated at any time without skipping a point.
 */
#include "game/race/navigation/navmesh_target_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

Ref<navmesh_target_Script> navmesh_target_Script::Instance;

KS_REGISTER_COMPONENT(navmesh_target_Script) {
    type.field("playersSpawnObj", &navmesh_target_Script::playersSpawnObj)
        .field("AI_positions", &navmesh_target_Script::AI_positions)
        .field("count", &navmesh_target_Script::count)
        .field("ai_Positions", &navmesh_target_Script::ai_Positions)
        .field("RanDom_Num", &navmesh_target_Script::RanDom_Num)
        .field("minSpeed", &navmesh_target_Script::minSpeed)
        .field("maxSpeed", &navmesh_target_Script::maxSpeed)
        .op("goToCurrentPoint", &navmesh_target_Script::goToCurrentPoint);
}

NavMeshAgent* navmesh_target_Script::agent() const { return getComponent<NavMeshAgent>(); }

bool navmesh_target_Script::validPoint(int index) const {
    return index >= 0 && index < static_cast<int>(ai_Positions.size()) && ai_Positions[static_cast<size_t>(index)];
}

void navmesh_target_Script::onStart() {
    Instance = this;
    // A list set in the scene wins; the container's children fill it only when it is empty, in
    // child order, which becomes the riding order.
    if (ai_Positions.empty() && AI_positions)
        for (size_t i = 0; i < AI_positions->childCount(); ++i) ai_Positions.emplace_back(&AI_positions->child(i));
    // `count` is a registered field, but a value set there is overwritten here.
    count = 0;
    if (PlayersSpawnManager* spawner = PlayersSpawnManager::instance.get()) playerTarget = spawner->player;
    if (!playerTarget) playerTarget = engine().findWithTag("Player");
    if (!validPoint(0)) {
        Log::warning("navmesh_target_Script: " + object().name() + " has no points to ride to");
        return;
    }
    currentTarget = ai_Positions[0];
    if (NavMeshAgent* driver = agent()) driver->speed = engine().random().range(minSpeed, maxSpeed);
    // The delayed call reads `count` when it runs, so a rider that has already moved on is sent to
    // its newer point.
    callLater("goToCurrentPoint", 1.2);
}

void navmesh_target_Script::goToCurrentPoint() {
    NavMeshAgent* driver = agent();
    if (!driver || !validPoint(count)) return;
    currentTarget = ai_Positions[static_cast<size_t>(count)];
    driver->setDestination(currentTarget->transform().position());
}

void navmesh_target_Script::onPhysicsStep() {
    if (ai_Positions.empty()) return;
    // Catches an index outside the list as well as an empty reference inside it.
    if (!validPoint(count)) {
        Log::warning("navmesh_target_Script: point " + std::to_string(count) + " of " + object().name() +
                     " is missing; back to point 0");
        count = 0;
        if (!validPoint(0)) {
            // With point 0 missing too there is nothing to fall back on; emptying the list makes
            // the check at the top end later steps early, so the warning does not repeat every
            // step.
            ai_Positions.clear();
            return;
        }
    }
    Distance = glm::distance(transform().position(), ai_Positions[static_cast<size_t>(count)]->transform().position());
    if (Distance > kArrivalDistance) return;
    // The remainder closes the loop: with 4 points, index 3 gives 4 % 4 = 0.
    count = (count + 1) % static_cast<int>(ai_Positions.size());
    goToCurrentPoint();
}

}  // namespace ks
