#pragma once
// kickTutorialCollider: the volume at the start of the first race's lesson. When the player's
// vehicle leaves it, the lesson begins (TutorialManager_New::TutorialStartFun, which itself runs
// once and only where the lesson applies) and the lesson may switch the camera; a stunt jump
// clears that again.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Collider;

class kickTutorialCollider : public Component {
public:
    // The scene's lesson start volume.
    static Ref<kickTutorialCollider> Instance;

    bool canSwitchCamera = false;  // the lesson may take the camera; cleared by a jump

    void onCreate() override;
    void onDestroy() override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ks
