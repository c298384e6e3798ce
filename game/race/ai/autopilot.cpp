#include "game/race/ai/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/race_manager.h"
#include "game/race/race_vehicle.h"
#include "game/race/track_builder.h"

namespace ks {

namespace {
// Forward speed, m/s, under which a vehicle counts as stuck (walking pace).
constexpr float kStuckSpeed = 1.5f;
}  // namespace

KS_REGISTER_COMPONENT(AutopilotPace) {
    type.field("cornerGrip", &AutopilotPace::cornerGrip)
        .field("braking", &AutopilotPace::braking)
        .field("stuckPatience", &AutopilotPace::stuckPatience);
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
    recoverIfStuck(*driver, speed);
    // Look as far as it takes to brake from this speed, and take the sharpest bend in reach.
    const float reach = 20 + speed * speed / (2 * braking);
    const float bend = line.curvatureAhead(here, reach);
    const float safe = bend > 1e-4f ? std::sqrt(cornerGrip / bend) * 3.6f : 1e9f;
    driver->brakezone = safe < vehicle->forwardSpeedLimit();
    driver->brakeSpeed = std::max(30.0f, safe);
}

// A vehicle thrown off the road in the scramble at the start (a quad bike spun round into the
// ditch below the embankment) cannot climb back, and with no checkpoint passed the driver's
// reset, which goes back to the last one, has nowhere to go: it would stand in the grass for the
// whole race. Put on the first checkpoint, as a crashed racer is, it races on.
void AutopilotPace::recoverIfStuck(OpponentController& driver, float speed) {
    const RaceManager* race = RaceManager::Instance.get();
    const bool crawling = race && race->released() && driver.wayPointIndex < 1 && speed < kStuckSpeed;
    stuckTime = crawling ? stuckTime + static_cast<float>(engine().time().deltaTime()) : 0;
    if (stuckTime <= stuckPatience) return;
    stuckTime = 0;
    if (driver.resetCrashOpponent())
        Log::info("Autopilot: '" + object().name() + "' was stuck before the first checkpoint; put on it");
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
