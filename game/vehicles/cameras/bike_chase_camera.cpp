/*
 * Places a camera for one frame from a snapshot of the bike, keeping the chosen view, the heading
 * spring's velocity and a pending snap between calls. A step sets the lens, settles the view
 * index, then films the crash, a fixed view or the chase. A fixed view that has vanished falls
 * through to the chase in the same frame.
 */
#include "game/vehicles/cameras/bike_chase_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/vehicles/cameras/camera_math.h"

namespace ks {

float BikeChaseCamera::fieldOfViewForSpeed(float speed) {
    if (!std::isfinite(speed)) return 50;
    return std::clamp(speed / 10.0f + 50.0f, 50.0f, 60.0f);
}

void BikeChaseCamera::switchToNextView(size_t viewCount) {
    ++Switch;
    // An index equal to viewCount is valid, since view k reads element k - 1. With two fixed views
    // the index runs 0, 1, 2, and the step to 3 wraps to 0.
    if (Switch < 0 || static_cast<size_t>(Switch) > viewCount) Switch = 0;
}

void BikeChaseCamera::applyFreeModePreset() {
    smooth = 0.2f;
    distance = 7;
    height = 1.7f;
    Angle = 12;
}

bool BikeChaseCamera::switchKeyPressed(Engine& engine) {
    const InputService* input = engine.findService<InputService>();
    return input && input->getKeyDown("c");
}

void BikeChaseCamera::updateChaseCamera(Transform& camera, Camera* lens, const BikeChaseSubject& subject,
                                        bool switchPressed, float dt) {
    if (!subject.bike) return;
    const size_t viewCount = subject.switchViews ? subject.switchViews->size() : 0;
    if (lens) lens->fieldOfView = fieldOfViewForSpeed(subject.speed);
    if (switchPressed) switchToNextView(viewCount);
    // A swapped-in vehicle may bring fewer fixed views than the one the view was chosen on.
    if (Switch < 0 || static_cast<size_t>(Switch) > viewCount) Switch = 0;

    if (subject.crashed) {
        const SceneObject* focus = subject.rider ? subject.rider : subject.bike;
        camera.lookAt(focus->transform().position());
        return;
    }

    if (Switch != 0) {
        SceneObject* view = (*subject.switchViews)[static_cast<size_t>(Switch - 1)].get();
        if (view) {
            camera.setPosition(view->transform().position());
            // The position jumps but the turn covers only 5 * dt of what remains, about 8 % at 60
            // frames per second. lerpRotation clamps the share, so a very long frame lands on the
            // view's rotation instead of passing it.
            camera.setRotation(camera_math::lerpRotation(camera.rotation(), view->transform().rotation(), 5 * dt));
            return;
        }
        Log::warning("BikeChaseCamera: fixed view " + std::to_string(Switch) + " is gone; back to the chase view");
        Switch = 0;
    }

    // The spring feeds its velocity back into the next step, so one non-finite value would spoil
    // every later heading.
    if (!std::isfinite(yVelocity)) yVelocity = 0;
    const Transform& bike = subject.bike->transform();
    float heading = bike.eulerAngles().y;
    if (snapPending) {
        // The flag is cleared only here, so a snap requested during a crash or a fixed view waits
        // for the next chase step. Dropping the old velocity keeps the step after the snap from
        // swinging.
        yVelocity = 0;
        snapPending = false;
    } else {
        heading = camera_math::smoothDampAngle(camera.eulerAngles().y, heading, yVelocity, smooth, dt);
    }
    const Quat orientation = quatFromEuler(Vec3(Angle, heading, 0));
    // Backing off along the orientation's own axis keeps the point `height` above the bike on that
    // axis at any heading or pitch.
    const Vec3 backward = orientation * -kForward;
    camera.setPositionAndRotation(bike.position() + Vec3(0, height, 0) + backward * distance, orientation);
}

}  // namespace ks
