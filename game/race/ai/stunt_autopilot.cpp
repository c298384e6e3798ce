/*
 * Steers a vehicle through a stunt level by the level's pace plan. Each physics step looks up the
 * lane and speed wanted at the vehicle's z, measured from the plan's position, and turns the
 * errors into steering, throttle and brake by proportional rules. Until both the vehicle and the
 * plan are found, no inputs are written.
 */
#include "game/race/ai/stunt_autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/modes/stunt/stunt_pace.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntAutopilot) {
    type.field("laneGain", &StuntAutopilot::laneGain)
        .field("headingGain", &StuntAutopilot::headingGain)
        .field("speedBand", &StuntAutopilot::speedBand);
}

// With positive gains, being off the lane towards +x or turned towards +x both give negative
// steering, limited to 0.6 either way.
float StuntAutopilot::steeringFor(float offset, float headingRadians) const {
    return std::clamp(-(laneGain * offset + headingGain * headingRadians), -0.6f, 0.6f);
}

float StuntAutopilot::throttleFor(float speedKmh, float targetKmh) const {
    return std::clamp((targetKmh - speedKmh) / speedBand, -1.0f, 1.0f);
}

StuntPace* StuntAutopilot::pace() {
    // Kept once found; until then the level is looked up again each step.
    if (levelPace) return levelPace.get();
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    SceneObject* level = spawn && manager ? manager->levelRoot(spawn->level) : nullptr;
    if (StuntPace* found = level ? level->getComponent<StuntPace>() : nullptr) levelPace = *found;
    return levelPace.get();
}

void StuntAutopilot::onPhysicsStep() {
    RaceVehicle* vehicle = findRaceVehicle(object());
    const StuntPace* plan = pace();
    if (!vehicle || !plan) return;
    const Vec3 position = transform().position() - plan->transform().position();
    const Vec3 forward = transform().forward();
    const StuntPaceEntry wanted = plan->at(position.z);
    const float heading = std::atan2(forward.x, forward.z);
    // A vehicle slightly too fast coasts: -0.3 gives neither throttle nor brake, while -0.7 gives
    // a brake of 0.7.
    const float throttle = throttleFor(vehicle->forwardSpeed() * 3.6f, wanted.speedKmh);
    vehicle->setInputs(std::max(0.0f, throttle), steeringFor(position.x - wanted.lane, heading),
                       throttle < -0.5f ? std::min(1.0f, -throttle) : 0.0f);
}

}  // namespace ks
