#pragma once
// UIController: the gameplay scene's HUD controller. This part carries what the race logic calls:
// the exclusive panel slots, hiding the in-race widgets for a result, the checkpoint counters,
// the first-time reward notices and the reward the double-reward button doubles.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class UIController : public Component {
public:
    // The scene's HUD controller; empty once it is destroyed with its scene.
    static Ref<UIController> instance;

    // --- scene-set references
    std::vector<Ref<SceneObject>> panels;
    std::vector<Ref<SceneObject>> gameplay_panels;
    std::vector<Ref<SceneObject>> checkpoint_text;
    std::vector<std::string> reward_objective;
    Ref<SceneObject> reward_text;  // its parent object is the notice box
    Ref<SceneObject> levelComplete;

    // --- written by the race result
    // The race reward just credited; the double-reward button adds it once more.
    int double_reward_value = 0;

    // --- panels
    // Shows panel slot k and hides every other slot; k = -1 (or any slot that does not exist) hides all.
    void activatingPanels(int k);
    // Hides every in-race widget of gameplay_panels (a result is about to be shown).
    void GamePlayPanels();

    // --- race counters
    // Writes `count` as decimal text into checkpoint display `index`; an unknown index is skipped.
    void CheckPointsUpdate(int index, int count);

    // --- first-time reward notices
    // Sets the feature flag of notice `index` (0 "TrackUnlock", 1 "ModeUnlock", 2 "VehicleUpgrade")
    // once and shows its notice for 4 s; nothing when the flag is already set.
    void RewardDialogue(int index);
    // Hides the reward notice box (the timed end of RewardDialogue).
    void hideRewardNotice();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace ks
