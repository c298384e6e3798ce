#pragma once
// UiCompletePanelAnimator: the entrance of a result panel. Each time its object is shown, its
// widgets appear one after another, each sliding to its target in 0.5 s, 0.8 s apart. It runs on
// real time, so a panel shown while the game is paused still comes in.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;

class UiCompletePanelAnimator : public Component {
public:
    std::vector<Ref<SceneObject>> ObjectstoAnimate;
    // Target i is where widget i ends up (its world position).
    std::vector<Ref<SceneObject>> Objectsposes;

    void onEnable() override;

private:
    Routine entrance();
};

}  // namespace ks
