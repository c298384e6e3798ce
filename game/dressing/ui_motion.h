#pragma once
// Small movements of menu and panel pieces: a spinning play button, scrolling water and a glide
// into place.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class MeshRenderer;
class SceneObject;

// PlayButtonAnim: turns its object about its local z axis at 72 degrees a second.
class PlayButtonAnim : public Component {
public:
    static constexpr float kDegreesPerSecond = 72;
    void onFrame() override;
};

// WaterAnimation: scrolls its renderer's texture sideways at `scrollSpeed` a second of game time.
class WaterAnimation : public Component {
public:
    float scrollSpeed = 0.5f;
    Ref<MeshRenderer> rend;
    void onStart() override;
    void onFrame() override;
};

// LerpToPosition: each time it is enabled, glides its object over `time` seconds from where it
// stands to the pose of `positionToMoveTo` (position linearly, rotation by normalised linear
// interpolation), ending exactly on the target position. `ResetScene()` loads the first scene.
class LerpToPosition : public Component {
public:
    Ref<SceneObject> positionToMoveTo;
    float time = 5;  // seconds
    // Loads the scene with build index 0.
    void ResetScene();
    void onEnable() override;
    void onFrame() override;

private:
    Vec3 startPosition{0};
    Quat startRotation{1, 0, 0, 0};
    float elapsed = 0;
    bool gliding = false;
};

}  // namespace ks
