#pragma once
// CheckPointStuntMode: a checkpoint volume of a stunt level. The first time the player's vehicle
// passes it, the vehicle's respawn point becomes this checkpoint, its sound plays, its decoration
// starts to turn and its meshes take the collected colour; then its trigger is off for good.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class AudioSource;

class CheckPointStuntMode : public Component {
public:
    Ref<AudioSource> CheckPointSound;          // found under the volume when empty
    Color CheckPointCollected{0.95f, 0.85f, 0.2f, 1.0f};  // the colour of a taken checkpoint

    bool taken() const { return wasTaken; }

    void onTriggerEnter(class Collider& other) override;

private:
    bool wasTaken = false;
};

// StundModeCheckPointScript: the checkpoint's decoration, turning about its vertical axis once
// anything has touched its checkpoint.
class StundModeCheckPointScript : public Component {
public:
    // Degrees per second.
    static constexpr float kTurnSpeed = 10.0f;

    bool Rotate = false;

    void onFrame() override;
};

}  // namespace ks
