/*
 * Follows the player's vehicle on each physics step, decides whether its motion may count and
 * feeds it to the tracker. When the tracker reports a landing, landed() adds the jump to the
 * totals and refreshes the HUD, and a delayed call hides the flash again. After finishRide() the
 * clock and totals stand still, while the slow-motion label keeps following the time scale's
 * state.
 */
#include "game/modes/stunt/stunt_trick_counter.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/nav/waypoint_path_follower.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/modes/stunt/stunt_slow_motion.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

Ref<StuntTrickCounter> StuntTrickCounter::instance;

KS_REGISTER_COMPONENT(StuntTrickCounter) {
    type.field("tricksText", &StuntTrickCounter::tricksText)
        .field("trickFlashText", &StuntTrickCounter::trickFlashText)
        .field("airText", &StuntTrickCounter::airText)
        .field("slowMotionText", &StuntTrickCounter::slowMotionText)
        .op("hideFlash", &StuntTrickCounter::hideFlash);
}

namespace {

void addPart(std::string& text, const char* name, int count) {
    if (count <= 0) return;
    if (!text.empty()) text += " + ";
    text += name;
    if (count > 1) text += " x" + std::to_string(count);
}

// StuntPathRide leaves its follower on the vehicle, switched off, after a ride, so finding the
// component is not enough.
bool ridingAPath(const SceneObject& root) {
    const WaypointPathFollower* follower = root.getComponent<WaypointPathFollower>();
    return follower && follower->enabled() && follower->isRunning();
}

}  // namespace

std::string StuntTrickCounter::describe(const StuntJump& jump) {
    std::string text;
    addPart(text, "FRONTFLIP", jump.frontFlips);
    addPart(text, "BACKFLIP", jump.backFlips);
    addPart(text, "ROLL RIGHT", jump.rightRolls);
    addPart(text, "ROLL LEFT", jump.leftRolls);
    addPart(text, "SPIN", jump.spins);
    return text;
}

void StuntTrickCounter::onCreate() {
    // The first counter created keeps the slot; a later one does not replace it, nor clear it when
    // destroyed.
    if (!instance) instance = this;
}

void StuntTrickCounter::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void StuntTrickCounter::hideFlash() { show(trickFlashText, false); }

void StuntTrickCounter::onPhysicsStep() {
    // Physics steps follow scaled time: each one is a fixed step of game time.
    const float step = static_cast<float>(engine().time().fixedStep());
    const StuntSlowMotion* slowMotion = engine().findComponent<StuntSlowMotion>();
    const bool slowed = slowMotion && slowMotion->running();
    if (slowMotionText && slowMotionText->activeSelf() != slowed) slowMotionText->setActive(slowed);
    if (finished) return;
    riding += step;
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* root = spawn ? spawn->player.get() : nullptr;
    if (!root) return;
    const Vec3 position = root->transform().position();
    const bool replaced = followed.get() != root;
    // Without the reset, the turn between the old and new pose would be summed as part of a jump.
    // With a step of 0.02 s, 8 m would take 400 m/s, far beyond riding speed.
    if (replaced || glm::length(position - lastPosition) > kTeleportMetres || ridingAPath(*root)) tracker.reset();
    followed = *root;
    // Kept up to date during a path ride too, so the first step after it is not taken for a
    // teleport.
    lastPosition = position;
    if (ridingAPath(*root)) return;
    const StuntVehicle vehicle = StuntVehicle::fromContact(*root);
    if (!vehicle) return;
    if (tracker.step(root->transform().rotation(), vehicle.grounded(), step)) landed(tracker.lastJump());
}

void StuntTrickCounter::landed(const StuntJump& jump) {
    airSeconds += jump.airSeconds;
    // A crash earns no tricks, but its air time has already been added to the total.
    const int tricks = jump.crashed ? 0 : jump.tricks();
    flips += tricks;
    setHudText(tricksText.get(), "FLIPS " + std::to_string(flips));
    // Rounding to whole tenths first carries correctly: 1.96 s gives 20 and shows as 2.0.
    const int tenths = static_cast<int>(std::lround(jump.airSeconds * 10.0f));
    setHudText(airText.get(), "AIR " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s");
    const std::string shown = jump.crashed ? std::string("CRASH!") : describe(jump);
    // A clean jump without tricks leaves an earlier flash and its timer alone.
    if (shown.empty()) return;
    setHudText(trickFlashText.get(), shown);
    show(trickFlashText, true);
    cancelCall("hideFlash");
    callLater("hideFlash", kFlashSeconds);
}

}  // namespace ks
