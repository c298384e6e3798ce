/*
 * Sends the opponent's agent to one goal and turns its wheels to match its speed. The start only
 * queues the destination call, while the wheels wait separately for their release, so the two
 * halves share nothing but the agent, which is looked up again on each use.
 */
#include "game/race/navigation/navmesh_desitination_setting.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(Navmesh_desitinationSetting) {
    type.field("wheels", &Navmesh_desitinationSetting::wheels)
        .field("wheelRadius", &Navmesh_desitinationSetting::wheelRadius)
        .op("setDestination", &Navmesh_desitinationSetting::setDestination)
        .op("releaseWheels", &Navmesh_desitinationSetting::releaseWheels);
}

// The delayed call goes by name, so the string must match the op registered above.
void Navmesh_desitinationSetting::onStart() { callLater("setDestination", 1.0); }

NavMeshAgent* Navmesh_desitinationSetting::agent() const { return getComponentInChildren<NavMeshAgent>(true); }

bool Navmesh_desitinationSetting::setDestination() {
    NavMeshAgent* driver = agent();
    PlayersSpawnManager* spawner = PlayersSpawnManager::instance.get();
    SceneObject* goal = spawner ? spawner->MultiPlayer_Destination.get() : nullptr;
    if (!driver || !goal) {
        Log::info("Navmesh_desitinationSetting: " + object().name() + (driver ? " has no destination" : " has no agent"));
        return false;
    }
    return driver->setDestination(goal->transform().position());
}

void Navmesh_desitinationSetting::onFrame() {
    // A zero radius would divide by zero below and a negative one would spin the wheels backwards.
    if (!wheelsReleased || wheelRadius <= 0) return;
    const NavMeshAgent* driver = agent();
    if (!driver) return;
    const float rollSpeed = glm::length(driver->velocity());
    // Speed over radius is radians per second: 7 m/s on a 0.35 m wheel is 20 rad/s, about 1146
    // degrees per second, or 19 degrees in a 1/60 s frame.
    const float degrees = glm::degrees(rollSpeed / wheelRadius) * static_cast<float>(engine().time().deltaTime());
    for (const auto& wheel : wheels)
        if (wheel) wheel->transform().rotate(Vec3(degrees, 0, 0));
}

}  // namespace ks
