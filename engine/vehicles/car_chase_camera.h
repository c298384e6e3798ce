#pragma once
// CarChaseCamera: the quad bike's own chase camera. It moves its object behind and above its
// target every late frame, smoothly, and turns it to look at the target (or, with auto-focus,
// a little ahead of it). It only moves its transform; the renderer draws from there.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class CarChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    float distance = 6;
    float height = 2;
    bool autoFocus = true;
    float damping = 6;           // how fast the camera catches up, per second
    float lookAhead = 0.5f;      // with auto-focus: how far ahead to look, in camera distances
    Ref<Component> lapManager;   // the race's lap manager, for the HUD it feeds

    // Follows a new target (and jumps straight behind it).
    void setTarget(SceneObject* object);
    // Puts the camera straight at its place behind the target.
    void snap();

    void onStart() override { snap(); }
    void onLateFrame() override;

private:
    Vec3 desiredPosition(const SceneObject& followed) const;
    Vec3 lookPoint(const SceneObject& followed) const;
};

}  // namespace ks
