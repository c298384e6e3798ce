#pragma once
// PositionManager: the player's live place, from checkpoint counts. An opponent with as many
// checkpoints as the player ranks ahead of the player when it is at least as near the next one.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class TriggerDetector;
class DirectionController;

class PositionManager : public Component {
public:
    Ref<SceneObject> player, enemy;
    // Opponents 0..n-1, then the player at index n.
    std::vector<Ref<SceneObject>> bike_Pos;
    std::vector<Ref<TriggerDetector>> triggerDetector;
    Ref<DirectionController> directionController;
    int total_count = 2;
    int posit = 0;
    Ref<SceneObject> position_text;
    int current_position = 0;

    // Builds the racer lists from the player's DirectionController and the "Enemy" group.
    void getObjects();
    // Recomputes the live place and the HUD text "place/racers"; nothing before getObjects.
    void DoPositionUpdate();
    // True once the racer lists exist.
    bool hasRacerLists() const { return listsBuilt; }

    void onStart() override;
    void onPhysicsStep() override;

private:
    bool listsBuilt = false;
    bool ranking = false;
};

}  // namespace ks
