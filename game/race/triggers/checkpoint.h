#pragma once
// Checkpoint: a checkpoint of an adventure course. The first touch by the rider makes it the
// course's last checkpoint (it turns `activatedColor` and plays its sound once); Reset() then
// puts a fresh motorcycle there after a crash.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;
class MeshRenderer;
class SceneObject;

class Checkpoint : public Component {
public:
    TemplateRef motorcycleTemplate;
    std::string tagToCheck = "Player";
    Color activatedColor{0, 1, 0, 1};
    Ref<MeshRenderer> objectToChangeColor;
    Ref<AudioSource> audioSource;

    // --- the course's shared state (one run per scene)
    // The last checkpoint reached in the running scene, or nullptr.
    static Checkpoint* lastPoint(Engine& engine);
    // The motorcycle template a reset creates ("" before any checkpoint started).
    static TemplateRef moto(Engine& engine);
    // Creates a motorcycle from `moto` at the last checkpoint's position with no rotation and
    // returns it; nullptr (nothing happens) when no checkpoint was reached or there is no template.
    static SceneObject* Reset(Engine& engine);
    // The same, as an operation for buttons.
    void ResetFromHere() { Reset(engine()); }

    // --- reaching it
    // Makes this the last checkpoint unless it already is: colour and sound; false when it already was.
    bool reach();

    // Forgets the previous scene's course when this is a new scene.
    void onCreate() override;
    // Takes its audio player and stores its template as the course's motorcycle.
    void onStart() override;
    // A collider tagged `tagToCheck` reaches the checkpoint.
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ks
