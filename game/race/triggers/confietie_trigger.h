#pragma once
// ConfietieTrigger: a volume that bursts confetti when the player's vehicle passes: every
// confetti object is shown, and hidden again three seconds after the last pass.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class ConfietieTrigger : public Component {
public:
    std::vector<Ref<SceneObject>> Confetie;

    // A body whose root is tagged "Player" shows the confetti.
    void onTriggerEnter(Collider& other) override;
    // Shows every confetti object and (re)schedules hiding them in 3 s.
    void burst();
    // Hides every confetti object.
    void hideConfetti();
};

}  // namespace ks
