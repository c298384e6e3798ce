/*
 * Each physics step turns the vehicle's place along the track's centre line into throttle,
 * steering and brake. drive() finds the nearest point, aims at one farther along, and compares the
 * speed with what the curvature ahead allows. The nearest-point result is kept in hint and handed
 * to the next search. Without a vehicle or a track no inputs are set.
 */
#include "game/race/centre_line_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/race_vehicle.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(CentreLineDriver) {
    type.field("waypoint_container", &CentreLineDriver::waypoint_container)
        .field("laneOffset", &CentreLineDriver::laneOffset)
        .field("lookAhead", &CentreLineDriver::lookAhead)
        .field("cornerGrip", &CentreLineDriver::cornerGrip)
        .field("headingGain", &CentreLineDriver::headingGain);
}

TrackBuilder* CentreLineDriver::course() {
    // Looked up again while the cached track is gone or not built, so a driver created before its
    // track can still start.
    if (!track || !track->built()) track = TrackBuilder::builtTrackOf(waypoint_container.get());
    return track.get();
}

void CentreLineDriver::drive() {
    RaceVehicle* vehicle = findRaceVehicle(object());
    TrackBuilder* builder = course();
    if (!vehicle || !builder) return;
    const CentreLine& line = builder->centreLine();
    const Transform& t = transform();
    const Vec3 position = t.position();
    hint = line.nearest(position, hint);
    const float speed = std::max(0.0f, vehicle->forwardSpeed());
    const float here = line.distanceAlong(position, hint);
    // At 20 m/s the aim point lies 9 + 20 x 0.35 = 16 m ahead.
    const float reach = lookAhead + speed * 0.35f;
    const CentreLineSample target = line.at(here + reach);
    const Vec3 flatRight = glm::normalize(glm::cross(kUp, target.tangent));
    const Vec3 aim = target.position + flatRight * laneOffset;

    // Pure pursuit: the steering angle whose arc passes through the aim point.
    const Vec3 local = t.inverseTransformDirection(aim - position);
    // The floor of 1 m keeps the division below bounded when the aim point is very close.
    const float distance = std::max(1.0f, std::sqrt(local.x * local.x + local.z * local.z));
    const float alpha = std::atan2(local.x, local.z);
    const float wheelBase = 1.4f, steerRange = glm::radians(30.0f);
    const float steerAngle = std::atan(2.0f * wheelBase * std::sin(alpha) / distance);

    const float bend = line.curvatureAhead(here, 30.0f + speed * 1.5f);
    // From v² x curvature = grip: a grip of 9 on a bend of 0.01 (100 m radius) allows 30 m/s. A
    // nearly straight line counts as unlimited, which also avoids dividing by zero.
    const float safeSpeed = bend > 1e-4f ? std::sqrt(cornerGrip / bend) : 1e9f;
    const float throttle = speed < safeSpeed ? 1.0f : 0.0f;
    // Between the safe speed and 3 m/s above it the vehicle coasts, so it does not flip between
    // throttle and brake.
    const float brake = speed > safeSpeed + 3.0f ? 1.0f : 0.0f;
    const float steering = headingGain > 0 ? headingGain * alpha : steerAngle / steerRange;
    vehicle->setInputs(throttle, std::clamp(steering, -1.0f, 1.0f), brake);
}

}  // namespace ks
