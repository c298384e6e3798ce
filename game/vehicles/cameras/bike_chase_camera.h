#pragma once
// BikeChaseCamera: the camera half of the bike camera, kept apart from the bike controls and HUD
// so any component that films the player's bike can use it. A component derives from it (its
// fields are then the component's own, registrable with `type.field("Angle", &Host::Angle)`) and
// calls update() once per frame after physics; CheckingBikeAngle finds it in the scene and tunes
// its pitch.
//
// One update: field of view from speed, view switching, the crash view (turn toward the rider,
// stay put), a fixed view (jump to it, turn toward its rotation), or the chase view (heading
// smoothed toward the bike's, fixed pitch, behind and above the bike).
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Camera;
class Engine;
class SceneObject;
class Transform;

// What the chase camera films in one frame; the host reads it from the bike's controller.
struct BikeChaseSubject {
    SceneObject* bike = nullptr;   // the bike's root; nothing happens without it
    SceneObject* rider = nullptr;  // looked at during a crash (the bike when empty)
    const std::vector<Ref<SceneObject>>* switchViews = nullptr;  // fixed views, may be null
    float speed = 0;               // as the HUD shows it
    bool crashed = false;
};

class BikeChaseCamera {
public:
    virtual ~BikeChaseCamera() = default;

    // --- tuning and state (the bike camera's own field names)
    float smooth = 0.3f;     // smoothing time of the heading, seconds
    float distance = 5;      // metres behind the bike along the camera's backward direction
    float height = 1;        // metres above the bike's origin
    float Angle = 20;        // pitch of the chase view, degrees (positive looks down)
    float yVelocity = 0;     // heading smoothing state
    float xVelocity = 0;     // kept for the host's records; the chase view does not use it
    int Switch = 0;          // 0 = chase view, k = fixed view k-1
    bool snapPending = true;  // the next chase step starts behind the bike

    // --- the per-frame step
    // Films the subject with the camera object `camera` and sets `lens`'s field of view (when
    // given); `switchPressed` cycles the views once. Does nothing without a bike.
    void updateChaseCamera(Transform& camera, Camera* lens, const BikeChaseSubject& subject,
                           bool switchPressed, float dt);
    // True in the frame the view-switch key (C) went down; false without an input service.
    static bool switchKeyPressed(Engine& engine);

    // --- views
    // The next view: 0, 1, ..., viewCount, then 0 again.
    void switchToNextView(size_t viewCount);
    // The last fixed view (the chase view when there is none).
    void switchToLastView(size_t viewCount) { Switch = static_cast<int>(viewCount); }
    // Back to the chase view.
    void switchToChaseView() { Switch = 0; }
    // The next chase step jumps straight behind the bike instead of swinging round to it: for a
    // bike just spawned or respawned, whose first frame would otherwise be filmed side on.
    void snapBehindBike() { snapPending = true; }
    // The free-ride preset: smooth 0.2, distance 7, height 1.7, Angle 12.
    void applyFreeModePreset();

    // --- pure rules
    // The field of view for a speed: speed / 10 + 50, held within 50..60 degrees.
    static float fieldOfViewForSpeed(float speed);
};

}  // namespace ks
