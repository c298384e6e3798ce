#pragma once
// GameWinHandler: the victory celebration of a won race. Any part requests it by setting the
// race's gameWin flag; the next frame hides the race view and shows the celebration.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class GameWinHandler : public Component {
public:
    Ref<SceneObject> mainCamera, victoryCelebration;
    std::vector<Ref<SceneObject>> SuperMode_VictoryCelebration;
    std::vector<Ref<SceneObject>> winParticles;
    Ref<SceneObject> canvas, canvasMinMap;
    bool debugWin = false;
    std::vector<Ref<SceneObject>> player;  // the three rider figures
    int random = 0;
    std::vector<Ref<SceneObject>> winColliderObject;
    Ref<SceneObject> defaultWinCollider;
    int RandomNumberForCelebration = 0;

    // Sets or reads the race's celebration request.
    static bool& gameWin(Engine& engine);
    // Hides the race view and shows the celebration of the mode.
    void OnLevelWin();
    // Switches track 0's win colliders by the selected level.
    void WinColliderEnabler();
    // Gives a podium figure the suit, helmet and build of the player's chosen rider.
    void dressAsPlayersRider(SceneObject& figure);

    void onStart() override;
    void onFrame() override;
};

}  // namespace ks
