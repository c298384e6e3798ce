/*
 * Turns a stick's contact into a knock-off and keeps two stick tallies in the shared KickState,
 * with both counting functions ending by rewriting the totals in the run report so it stays
 * current after each throw or hit.
 */
#include "game/race/combat/stick_hit.h"

#include "engine/core/engine.h"
#include "engine/core/runner_context.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/kick_state.h"

namespace ks {

bool stickHit(Engine& engine, BikeAnimation& rider) {
    if (rider.isDown()) return false;
    rider.KnockOff();
    engine.service<KickState>().stickHits += 1;
    reportSticks(engine);
    return true;
}

void stickThrown(Engine& engine) {
    engine.service<KickState>().stickThrows += 1;
    reportSticks(engine);
}

void reportSticks(Engine& engine) {
    const KickState& sticks = engine.service<KickState>();
    RunnerContext& context = engine.service<RunnerContext>();
    context.report("stickThrows", sticks.stickThrows);
    context.report("stickHits", sticks.stickHits);
}

}  // namespace ks
