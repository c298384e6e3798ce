/*
 * Ranks the player by starting from last place and moving up one for each opponent found behind.
 * In a ranked race onStart schedules getObjects, which builds the racer lists once; each physics
 * step then recomputes the place and rewrites the HUD text. The lists are a snapshot, so opponents
 * that join the group later aren't ranked until getObjects runs again.
 */
#include "game/race/position_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/registry.h"
#include "game/foundation/game_mode.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/direction_controller.h"
#include "game/race/race_hud.h"
#include "game/race/trigger_detector.h"

namespace ks {

KS_REGISTER_COMPONENT(PositionManager) {
    type.field("position_text", &PositionManager::position_text)
        .field("current_position", &PositionManager::current_position)
        .op("getObjects", &PositionManager::getObjects)
        .op("DoPositionUpdate", &PositionManager::DoPositionUpdate);
}

void PositionManager::onStart() {
    // Decided once per scene; it gates both the delayed list building and the per-step update.
    ranking = sceneMode(engine()).rankedRace();
    // A text set through the registered field wins; the HUD references are only a fallback.
    if (!position_text)
        if (UIManager* ui = raceHudReferences(engine())) position_text = ui->position_text;
    // The one-opponent race, stunt and free ride have no live ranking: their HUD shows no place.
    if (ranking) callLater("getObjects", 1.0);
}

void PositionManager::getObjects() {
    // The player is taken to be the object that carries the DirectionController, so without one
    // there is no player and no ranking.
    directionController = engine().findComponent<DirectionController>();
    player = directionController ? &directionController->object() : nullptr;
    enemy = engine().findWithTag("Enemy");
    // Cleared first because the operation can be called again; otherwise each racer would be
    // listed twice.
    bike_Pos.clear();
    triggerDetector.clear();
    if (player && enemy) {
        // Both lists grow together, and an opponent without a detector still gets an empty entry,
        // so index k means the same opponent in each.
        for (size_t k = 0; k < enemy->childCount(); ++k) {
            SceneObject& opponent = enemy->child(k);
            bike_Pos.emplace_back(&opponent);
            triggerDetector.emplace_back(opponent.getComponent<TriggerDetector>());
        }
        total_count = static_cast<int>(enemy->childCount()) + 1;
    } else {
        // With a player but no "Enemy" group the HUD reads "1/2": one listed racer against this
        // fixed total.
        total_count = 2;
    }
    // Added last so that the player doesn't shift the opponents' indices.
    if (player) bike_Pos.emplace_back(player);
    listsBuilt = player.get() != nullptr;
    DoPositionUpdate();
}

namespace {
// The checkpoint the player rides towards: the first one before any was passed, else the one
// after the last passed.
const SceneObject* nextCheckpoint(const DirectionController& direction) {
    const auto& points = direction.waypoints;
    if (points.empty()) return nullptr;
    // Index 0 alone can't tell "none passed" from "first passed", so the counters decide.
    const bool nonePassed = direction.checkPointCounter == 0 && direction.position_counter == 0;
    // The remainder wraps the lap: with 10 points, last index 9 leads to (9 + 1) % 10 = 0. A
    // negative index is treated as 0.
    const size_t index = nonePassed ? 0 : (static_cast<size_t>(std::max(direction.currWaypointIndex, 0)) + 1) % points.size();
    return points[index].get();
}

float distanceTo(const SceneObject* racer, const SceneObject* point) {
    return glm::length(racer->transform().position() - point->transform().position());
}
}  // namespace

void PositionManager::DoPositionUpdate() {
    if (!listsBuilt || !directionController) return;
    const int mine = directionController->checkPointCounter;
    // Level on checkpoints (the whole grid at the start), the racer nearer the next checkpoint
    // is ahead; an exact tie still ranks the opponent first.
    const SceneObject* next = nextCheckpoint(*directionController);
    // The 0 is never compared, since the tie test below also requires next and player.
    const float myDistance = next && player ? distanceTo(player.get(), next) : 0;
    // With three opponents the count starts at 4. If the player has 5 checkpoints and they have 6,
    // 5 (but farther from the next) and 3, two are behind and the text reads "2/4".
    posit = static_cast<int>(bike_Pos.size());
    for (size_t k = 0; k < triggerDetector.size(); ++k) {
        const TriggerDetector* detector = triggerDetector[k].get();
        // An opponent without a detector is never counted as behind, so it costs the player a
        // place.
        if (!detector) continue;
        const SceneObject* racer = k < bike_Pos.size() ? bike_Pos[k].get() : nullptr;
        if (detector->checkPointCounter < mine) --posit;
        else if (detector->checkPointCounter == mine && next && racer && player && distanceTo(racer, next) > myDistance)
            --posit;
    }
    setHudText(position_text.get(), std::to_string(posit) + "/" + std::to_string(total_count));
}

void PositionManager::onPhysicsStep() {
    if (ranking && player) DoPositionUpdate();
}

}  // namespace ks
