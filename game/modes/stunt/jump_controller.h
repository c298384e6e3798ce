#pragma once
// JumpController: the stunt HUD's jump button (and the key J): an upward impulse on the player's
// vehicle. The button rests for 5 s after a jump; the key does not. On the first level, outside
// free ride, the button stays hidden for its first `time` seconds.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class JumpController : public Component {
public:
    // Seconds the button rests after a jump.
    static constexpr double kButtonRest = 5.0;
    // Seconds after the start before the button answers.
    static constexpr double kBindDelay = 1.5;

    int force = 2600;        // newton-seconds of the upward impulse
    Ref<SceneObject> jump;   // the jump button
    float time = 30;         // seconds the button stays hidden on the first level

    // The button: a jump, then the button rests.
    void onJump();
    // A jump without the rest (the key).
    void jumpNow();
    void showButton();
    void bindButton();
    void wakeButton();

    void onStart() override;
    void onFrame() override;

private:
    bool bound = false;
};

}  // namespace ks
