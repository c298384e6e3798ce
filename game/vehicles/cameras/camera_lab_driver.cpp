/*
 * Moves its own object round a circle in the physics step, then films that object through the
 * inherited chase camera in the late frame step. The two steps share crashStarted: once it is set
 * nothing here clears it, so the motion stays frozen and the filming stays on the crash view.
 */
#include "game/vehicles/cameras/camera_lab_driver.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace ks {

KS_REGISTER_COMPONENT(CameraLabDriver) {
    type.field("camera", &CameraLabDriver::camera)
        .field("rider", &CameraLabDriver::rider)
        .field("cameraSwitchView", &CameraLabDriver::cameraSwitchView)
        .field("radius", &CameraLabDriver::radius)
        .field("speedKmh", &CameraLabDriver::speedKmh)
        .field("hillPitch", &CameraLabDriver::hillPitch)
        .field("crashAt", &CameraLabDriver::crashAt)
        .field("smooth", &CameraLabDriver::smooth)
        .field("distance", &CameraLabDriver::distance)
        .field("height", &CameraLabDriver::height)
        .field("Angle", &CameraLabDriver::Angle)
        .field("Switch", &CameraLabDriver::Switch)
        .op("CameraSwitch", &CameraLabDriver::CameraSwitch);
}

void CameraLabDriver::onPhysicsStep() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    driven += dt;
    // This runs before the early return, so the crash time is still reached when a radius of zero
    // keeps the object parked.
    if (crashAt >= 0 && driven >= crashAt) crashStarted = true;
    if (crashStarted || radius <= 0) return;
    // Dividing by 3.6 gives metres per second, and dividing by the radius gives radians per
    // second: 60 km/h at radius 30 is 16.67 / 30, about 0.56, or a lap in roughly 11 seconds. The
    // check above keeps the radius positive.
    angle += speedKmh / 3.6f / radius * dt;
    // The heading is the tangent, a quarter turn ahead of the angle round the circle.
    const Vec3 at(radius * std::sin(angle), 0, radius * std::cos(angle));
    const float heading = glm::degrees(angle) + 90;
    // Three full waves per lap, between -hillPitch and +hillPitch; only the attitude changes, as
    // the height stays at 0.5.
    const float pitch = hillPitch * std::sin(angle * 3);
    transform().setPositionAndRotation(at + Vec3(0, 0.5f, 0), quatFromEuler(Vec3(pitch, heading, 0)));
}

void CameraLabDriver::onLateFrame() {
    Camera* lens = camera.get();
    if (!lens) return;
    BikeChaseSubject subject;
    subject.bike = &object();
    subject.rider = rider.get();
    subject.switchViews = &cameraSwitchView;
    subject.speed = crashStarted ? 0 : speedKmh;
    subject.crashed = crashStarted;
    updateChaseCamera(lens->transform(), lens, subject, switchKeyPressed(engine()),
                      static_cast<float>(engine().time().deltaTime()));
}

}  // namespace ks
