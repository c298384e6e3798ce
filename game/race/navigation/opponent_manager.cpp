/*
 * Creates the first opponent group and spreads its children over the track's start slots. The
 * points manager supplies both the slots and the waypoint container. Each child gets its waypoints
 * before its pose, so one without a slot still receives the course.
 */
#include "game/race/navigation/opponent_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/centre_line_driver.h"
#include "game/race/navigation/points_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(OpponentManager) {
    type.field("opponents", &OpponentManager::opponents).field("pointsManager", &OpponentManager::pointsManager);
}

void OpponentManager::onStart() {
    if (!pointsManager) pointsManager = engine().findComponent<PointsManager>();
    if (!pointsManager) {
        Log::warning("OpponentManager: no PointsManager in the scene");
        return;
    }
    if (opponents.empty()) {
        Log::warning("OpponentManager: no opponent group template");
        return;
    }
    SceneObject* created = engine().instantiate(opponents[0]);
    if (!created) {
        Log::warning("OpponentManager: opponent group \"" + opponents[0].name + "\" could not be created");
        return;
    }
    group = created;
    SceneObject* slots = pointsManager->trackOpponentSpawnPoint();
    SceneObject* waypoints = pointsManager->trackWaypoints();
    // The child index ties an opponent to its slot, so the child order in the template decides the
    // grid order. Either container may be null here when the track lacks it.
    for (size_t k = 0; k < created->childCount(); ++k) place(created->child(k), k, slots, waypoints);
}

void OpponentManager::place(SceneObject& opponent, size_t slot, SceneObject* slots, SceneObject* waypoints) const {
    if (auto* driver = opponent.getComponent<OpponentController>()) {
        driver->waypoint_container = waypoints;
        // A driver that already started keeps the course it read unless it reads it again.
        if (driver->started()) driver->getWaypoints();
    }
    // This is checked independently of the driver above, so an opponent carrying both components
    // gets the container on both.
    if (auto* simple = opponent.getComponent<CentreLineDriver>()) simple->waypoint_container = waypoints;
    // With 3 slots and 4 opponents, indices 0 to 2 are placed; index 3 fails the test and that
    // opponent stays where the group put it.
    if (!slots || slot >= slots->childCount()) {
        Log::warning("OpponentManager: no spawn slot " + std::to_string(slot) + " for " + opponent.name());
        return;
    }
    const Transform& at = slots->child(slot).transform();
    opponent.transform().setPositionAndRotation(at.position(), at.rotation());
}

}  // namespace ks
