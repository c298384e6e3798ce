/*
 * Runs an opponent's kicks at the player in two stages. onFrame makes spaced tries: mayKick checks
 * the race and this opponent, the rules check the pauses, playerSide checks the player, and a
 * random draw decides. KickPlayer then records the time, plays the leg movement and schedules
 * KickHit by name, which checks the position again before the player falls. The time of the latest
 * kick is shared through KickState, so opponents hold each other back.
 */
#include "game/race/combat/detect_player_kick.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/kick_animation.h"
#include "game/race/combat/kick_state.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"
#include "game/race/trigger_detector.h"

namespace ks {

KS_REGISTER_COMPONENT(DetectPlayerKick) {
    type.field("enemyIndex", &DetectPlayerKick::enemyIndex)
        .field("enemy", &DetectPlayerKick::enemy)
        .field("bike_animation", &DetectPlayerKick::bike_animation)
        .field("kicksBack", &DetectPlayerKick::kicksBack)
        .op("KnockOff", &DetectPlayerKick::KnockOff)
        .op("KickPlayer", &DetectPlayerKick::KickPlayer)
        .op("KickHit", &DetectPlayerKick::KickHit);
}

void DetectPlayerKick::onCreate() {
    if (!enemy) enemy = object().parent();
    if (!bike_animation) bike_animation = getComponent<BikeAnimation>();
    // The opponents are named after their number ("Opponent 2"); the index is that number.
    if (object().childCount() > 0) {
        // Only the digits at the end count: "Opponent 12" gives 12. A name without them, or made
        // of digits alone, leaves enemyIndex as it was.
        const std::string& name = object().child(0).name();
        const size_t digits = name.find_last_not_of("0123456789");
        if (digits != std::string::npos && digits + 1 < name.size()) enemyIndex = std::stoi(name.substr(digits + 1));
    }
}

void DetectPlayerKick::KnockOff() {
    if (BikeAnimation* rider = bike_animation.get()) rider->KnockOff();
}

bool DetectPlayerKick::mayKick() const {
    if (!kicksBack) return false;
    const SceneMode mode = sceneMode(engine());
    // Kicks belong to the careers' races, and the first level is the one that teaches them.
    if (!mode.rankedRace() || engine().store().getInt(keys::SelectedLevel) == 0) return false;
    if (engine().store().getString(keys::vehicleSelection) != vehicle_kind::Bike) return false;
    const BikeAnimation* rider = bike_animation.get();
    if (!rider || rider->isDown()) return false;
    // A racer without a TriggerDetector may still kick; only one marked as retired is held back.
    if (const TriggerDetector* detector = getComponent<TriggerDetector>(); detector && detector->retired()) return false;
    const RaceVehicle* mine = findRaceVehicle(object());
    return mine && mine->forwardSpeed() >= rules.minimumSpeed;
}

// Also 0 when the player is inactive, down or too slow, so those cases stop a new kick and make a
// running one miss.
int DetectPlayerKick::playerSide() const {
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* player = spawn ? spawn->player.get() : nullptr;
    if (!player || !player->activeInHierarchy()) return 0;
    const BikeAnimation* theirs = player->getComponent<BikeAnimation>();
    if (theirs && theirs->isDown()) return 0;
    const RaceVehicle* vehicle = findRaceVehicle(*player);
    if (!vehicle || vehicle->forwardSpeed() < rules.minimumSpeed) return 0;
    return rules.reachSide(transform().inverseTransformPoint(player->transform().position()));
}

void DetectPlayerKick::onFrame() {
    const double now = engine().time().gameTime();
    if (now < nextTry) return;
    // Set before the checks, so a refused try also waits tryInterval and the lookups below do not
    // run every frame.
    nextTry = now + rules.tryInterval;
    if (!mayKick()) return;
    KickState& kicks = engine().service<KickState>();
    // With the default pauses, a kick at 100 s holds back the other opponents until 110 s and the
    // kicker itself until 120 s.
    if (!rules.rested(now, lastKick, kicks.lastOpponentKick)) return;
    const int side = playerSide();
    // With a chance of 0.25 and a try every 0.5 s, a kick comes after about four draws in reach,
    // or roughly 2 s.
    if (side == 0 || engine().random().value01() > rules.chance) return;
    KickPlayer(side > 0);
}

void DetectPlayerKick::KickPlayer(bool right) {
    const double now = engine().time().gameTime();
    // The pauses count from the start of the kick, so one that misses uses them up too.
    lastKick = now;
    engine().service<KickState>().lastOpponentKick = now;
    kickRight = right;
    kicksGiven += 1;
    playKickAnimation(object(), right);
    callLater("KickHit", rules.hitMoment);
}

void DetectPlayerKick::KickHit() {
    const BikeAnimation* mine = bike_animation.get();
    if (mine && mine->isDown()) return;  // knocked off in the middle of its own kick
    // The player had hitMoment seconds to react: pulling away, braking out of reach or changing
    // sides makes the kick miss.
    if (playerSide() != (kickRight ? 1 : -1)) return;
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* player = spawn ? spawn->player.get() : nullptr;
    BikeAnimation* theirs = player ? player->getComponent<BikeAnimation>() : nullptr;
    if (!theirs) return;
    theirs->KnockOff();
    engine().service<KickState>().playerKnockedOff += 1;
}

}  // namespace ks
