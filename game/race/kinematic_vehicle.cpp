/*
 * Moves a vehicle without rigid-body physics. setInputs stores clamped controls, and each physics
 * step turns them into a speed, then a yaw, then a new position, which followGround finally sets
 * to the track's surface height. Speed is signed and kept between steps, while heading is read
 * back from the transform, so code that turns the object also steers it. freeze stops all
 * stepping, and nothing here undoes it.
 */
#include "game/race/kinematic_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(KinematicVehicle) {
    type.field("enginePower", &KinematicVehicle::enginePowerValue)
        .field("shiftPower", &KinematicVehicle::shiftPowerValue)
        .field("forwardSpeedLimit", &KinematicVehicle::forwardSpeedLimitValue)
        .field("brakePower", &KinematicVehicle::brakePowerValue)
        .field("maxSteerAngle", &KinematicVehicle::maxSteerAngle)
        .field("wheelBase", &KinematicVehicle::wheelBase)
        .field("activeControl", &KinematicVehicle::activeControlValue)
        .field("crashed", &KinematicVehicle::crashedValue);
}

void KinematicVehicle::setInputs(float throttle, float steering, float brake) {
    throttleInput = std::clamp(throttle, 0.0f, 1.0f);
    steeringInput = std::clamp(steering, -1.0f, 1.0f);
    brakeInput = std::clamp(brake, 0.0f, 1.0f);
}

void KinematicVehicle::stopForResult() {
    throttleInput = 0;
    brakeInput = 1;
    enginePowerValue = 0;
    speed = 0;
}

void KinematicVehicle::onPhysicsStep() { step(engine().time().deltaTime()); }

void KinematicVehicle::step(double seconds) {
    if (frozen || seconds <= 0) return;
    const float dt = static_cast<float>(seconds);
    // Converts km/h to m/s: a limit of 160 gives about 44.4.
    const float topSpeed = std::max(0.0f, forwardSpeedLimitValue / 3.6f);
    float throttle = throttleInput, brake = brakeInput;
    // Without control or after a crash the stored inputs are overridden for this step only, so
    // they apply again once control returns.
    if (!activeControlValue || crashedValue) throttle = 0, brake = 1;
    const float drive = throttle * std::max(0.0f, enginePowerValue) / 25.0f;
    const float braking = brake * std::max(0.0f, brakePowerValue) / 30.0f;
    const float rolling = 0.4f + 0.0004f * speed * speed;
    float retard = (braking + rolling) * dt;
    // Clamping at zero keeps the brake from pushing the vehicle backwards or forwards past a
    // standstill.
    if (speed > 0) speed = std::max(0.0f, speed - retard);
    else if (speed < 0) speed = std::min(0.0f, speed + retard);
    // Drive can't lift the speed past the limit, yet a speed already above it is kept here and,
    // under throttle, bled off at 5 m/s per second below.
    speed = std::min(speed + drive * dt, std::max(topSpeed, speed));
    if (speed > topSpeed && throttle > 0) speed = std::max(topSpeed, speed - 5.0f * dt);

    Transform& t = object().transform();
    const float steer = glm::radians(steeringInput * maxSteerAngle);
    const float yawRate = speed * std::tan(steer) / std::max(0.2f, wheelBase);
    const float yaw = std::atan2(t.forward().x, t.forward().z) + yawRate * dt;
    const Vec3 heading(std::sin(yaw), 0, std::cos(yaw));
    t.setPositionAndRotation(t.position() + heading * (speed * dt), angleAxis(glm::degrees(yaw), kUp));
    followGround();
}

void KinematicVehicle::followGround() {
    if (!ground || !ground->isActiveAndEnabled()) {
        ground.reset();
        // One search per loss of ground: an off-track test vehicle must not scan every step.
        if (groundSearched) return;
        groundSearched = true;
        for (TrackBuilder* track : engine().findComponents<TrackBuilder>())
            if (track->isActiveAndEnabled() && track->built()) ground = track;
        if (!ground) return;
        // A new track makes the old nearest-point hint meaningless, so the lookup starts afresh.
        groundHint = -1;
    }
    groundSearched = false;
    Transform& t = object().transform();
    Vec3 p = t.position();
    const CentreLine& line = ground->centreLine();
    groundHint = line.nearest(p, groundHint);
    p.y = line.surfaceHeight(p, groundHint);
    t.setPosition(p);
}

}  // namespace ks
