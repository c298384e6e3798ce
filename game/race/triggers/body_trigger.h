#pragma once
// BodyTrigger: on the adventure motorcycle's rider. The rider's body touching the course ends
// the ride: the finish volume finishes it, a camera-turn volume turns the follow camera, and
// anything else is a crash with its three sounds.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AdventureBike;
class AudioSource;
class SceneObject;

class BodyTrigger : public Component {
public:
    AssetRef bonesCrackSound, hitSound, oohCrowdSound;
    // The players made at the start for the three clips.
    Ref<AudioSource> bonesCrackSC, hitSC, oohCrowdSC;
    bool nextLevel = false;

    // True once a rider of the running course reached the finish.
    static bool finish(Engine& engine);

    // Clears the finish, keeps the rider's collider off its parent's, makes the three players.
    void onStart() override;
    // Contacts of the rider's collider, as a trigger and as a solid.
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;
    // What touching `other` does (the contact hooks call it).
    void touched(SceneObject& other);

private:
    AdventureBike* bike() const;
    Ref<AudioSource> makePlayer(const AssetRef& clip);
};

}  // namespace ks
