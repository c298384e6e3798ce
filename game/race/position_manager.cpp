#include "game/race/position_manager.h"

#include "engine/core/engine.h"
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
    ranking = sceneMode(engine()).rankedRace();
    if (!position_text)
        if (UIManager* ui = raceHudReferences(engine())) position_text = ui->position_text;
    // The one-opponent race, stunt and free ride have no live ranking: their HUD shows no place.
    if (ranking) callLater("getObjects", 1.0);
}

void PositionManager::getObjects() {
    directionController = engine().findComponent<DirectionController>();
    player = directionController ? &directionController->object() : nullptr;
    enemy = engine().findWithTag("Enemy");
    bike_Pos.clear();
    triggerDetector.clear();
    if (player && enemy) {
        for (size_t k = 0; k < enemy->childCount(); ++k) {
            SceneObject& opponent = enemy->child(k);
            bike_Pos.emplace_back(&opponent);
            triggerDetector.emplace_back(opponent.getComponent<TriggerDetector>());
        }
        total_count = static_cast<int>(enemy->childCount()) + 1;
    } else {
        total_count = 2;
    }
    if (player) bike_Pos.emplace_back(player);
    listsBuilt = player.get() != nullptr;
    DoPositionUpdate();
}

void PositionManager::DoPositionUpdate() {
    if (!listsBuilt || !directionController) return;
    const int mine = directionController->checkPointCounter;
    posit = static_cast<int>(bike_Pos.size());
    for (const auto& detector : triggerDetector)
        if (detector && detector->checkPointCounter < mine) --posit;
    setHudText(position_text.get(), std::to_string(posit) + "/" + std::to_string(total_count));
}

void PositionManager::onPhysicsStep() {
    if (ranking && player) DoPositionUpdate();
}

}  // namespace ks
