#pragma once
// QuadBikeRig: the game's part of every quad bike: the rider model other parts animate, the
// three cargo displays on the rack (one shown at a time) and the anchor of the mission arrow.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class QuadBikeRig : public Component {
public:
    Ref<SceneObject> riderPlayer;
    Ref<SceneObject> quadBikeCollider;
    Ref<SceneObject> barrels, box, wood;
    Ref<SceneObject> arrowPoint;

    // Hides the three cargo displays.
    void offAllObjects();
    // Hides all three, then shows the barrels when `on`.
    void onBarrels(bool on);
    // Hides all three, then shows the boxes when `on`.
    void onBoxes(bool on);
    // Hides all three, then shows the wood when `on`.
    void onWoods(bool on);

    void onCreate() override;

private:
    void showOnly(const Ref<SceneObject>& cargo, bool on);
};

}  // namespace ks
