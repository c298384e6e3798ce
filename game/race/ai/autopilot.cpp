#include "game/race/ai/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/race_vehicle.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(AutopilotPace) {
    type.field("cornerGrip", &AutopilotPace::cornerGrip).field("braking", &AutopilotPace::braking);
}

TrackBuilder* AutopilotPace::course(const OpponentController& driver) {
    if (track && track->built()) return track.get();
    hint = -1;
    track = TrackBuilder::builtTrackOf(driver.waypoint_container.get());
    return track.get();
}

void AutopilotPace::onFrame() {
    OpponentController* driver = getComponent<OpponentController>();
    const RaceVehicle* vehicle = findRaceVehicle(object());
    TrackBuilder* builder = driver ? course(*driver) : nullptr;
    if (!vehicle || !builder) return;
    const CentreLine& line = builder->centreLine();
    const Vec3 position = transform().position();
    hint = line.nearest(position, hint);
    const float here = line.distanceAlong(position, hint);
    const float speed = std::max(0.0f, vehicle->forwardSpeed());
    // Look as far as it takes to brake from this speed, and take the sharpest bend in reach.
    const float reach = 20 + speed * speed / (2 * braking);
    const float bend = line.curvatureAhead(here, reach);
    const float safe = bend > 1e-4f ? std::sqrt(cornerGrip / bend) * 3.6f : 1e9f;
    driver->brakezone = safe < vehicle->forwardSpeedLimit();
    driver->brakeSpeed = std::max(30.0f, safe);
}

void addAutopilot(Engine& engine, SceneObject& vehicle, const Ref<SceneObject>& waypoints, bool brakeZones) {
    if (vehicle.getComponent<OpponentController>()) return;
    auto* driver = vehicle.addComponent<OpponentController>();
    driver->waypoint_container = waypoints;
    driver->followSpeed = true;
    driver->cautionRequired = engine.random().range(0.0f, 0.15f);
    driver->steerSensitivity = 0.003f;  // as the opponents': a gentle gain suits a leaning bike
    driver->brakeZones = brakeZones;
    vehicle.addComponent<AutopilotPace>();
}

}  // namespace ks
