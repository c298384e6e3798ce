/*
 * Carries the player's kick from button, key or autopilot to the opponent it knocks off. Each of
 * them ends in kick(), which refuses the kick or starts it, notes its side in the shared KickState
 * and schedules GiveDamage on the DamageNew of this object. That call returns to EnemyDamage after
 * hitMoment, and the opponent stored for the side falls. The side zones fill the stored slots, and
 * a hit empties the one it uses. Kick and knock-off totals go to the run report along the way.
 */
#include "game/race/combat/player_kick_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/tutorial/tutorial_manager_new.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/damage_new.h"
#include "game/race/combat/kick_animation.h"
#include "game/race/combat/kick_state.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/on_character_handler.h"

namespace ks {

Ref<PlayerKickManager> PlayerKickManager::instance;

KS_REGISTER_COMPONENT(PlayerKickManager) {
    type.field("player", &PlayerKickManager::player)
        .field("playerAnimator", &PlayerKickManager::playerAnimator)
        .field("enemy", &PlayerKickManager::enemy)
        .field("objectReference", &PlayerKickManager::objectReference)
        .field("spawnManager", &PlayerKickManager::spawnManager)
        .field("kickLength", &PlayerKickManager::kickLength)
        .field("hitMoment", &PlayerKickManager::hitMoment)
        .field("autoKickPause", &PlayerKickManager::autoKickPause)
        .op("OnClickKickPlayer", &PlayerKickManager::OnClickKickPlayer)
        .op("KickLeft", &PlayerKickManager::KickLeft)
        .op("KickRight", &PlayerKickManager::KickRight)
        .op("EnemyDamage", &PlayerKickManager::EnemyDamage)
        .op("GettingReferences", &PlayerKickManager::GettingReferences);
}

namespace {

// The pad's buttons for the two kicks (LB and B): A, X, Y, RB and Start already drive.
constexpr int kPadKickLeft = 4, kPadKickRight = 1;

// Sends running totals, not increments, so it is called again after a count changes.
void reportKicks(Engine& engine) {
    const KickState& kicks = engine.service<KickState>();
    RunnerContext& context = engine.service<RunnerContext>();
    context.report("kicks", kicks.kicks);
    context.report("kickKnockOffs", kicks.knockOffs);
    context.report("playerKickedOff", kicks.playerKnockedOff);
}

}  // namespace

void PlayerKickManager::onCreate() {
    instance = this;
    // A kick of this race never reaches for a rider the last race stored.
    engine().service<KickState>().clear();
    // kick() schedules its hit on this component; without it the leg would swing but nothing would
    // be hit.
    if (!getComponent<DamageNew>()) object().addComponent<DamageNew>();
}

void PlayerKickManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void PlayerKickManager::onStart() {
    const SceneMode mode = sceneMode(engine());
    if (mode.is(GameMode::Stunt) || mode.is(GameMode::FreeRide)) return;
    KickState& kicks = engine().service<KickState>();
    kicks.isInLeftZone = kicks.isInRightZone = false;
    // Kicking does not have to wait for this: playerVehicle() falls back to the spawn manager's
    // instance until the references are set.
    callLater("GettingReferences", 1.0);
}

void PlayerKickManager::GettingReferences() {
    if (!spawnManager) {
        if (SceneObject* holder = objectReference.get()) spawnManager = holder->getComponent<PlayersSpawnManager>();
        if (!spawnManager) spawnManager = PlayersSpawnManager::instance;
    }
    if (!sceneMode(engine()).is(GameMode::Multiplayer)) {
        PlayersSpawnManager* spawn = spawnManager.get();
        // The spawn manager's opponent group comes first, and the tag search is only the fallback.
        // In multiplayer, enemy keeps whatever it held.
        enemy = spawn && spawn->opponents ? spawn->opponents : Ref<SceneObject>(engine().findWithTag("Enemy"));
    }
    if (!player)
        if (SceneObject* vehicle = playerVehicle())
            if (auto* riders = vehicle->getComponent<OnCharacterHandler>()) setRider(riders->bikeRider.get());
    // Reporting here puts the counts in the report even when nobody kicks during the race.
    if (kicksAllowed()) reportKicks(engine());
}

// Sets the rider and its animator together, so the animator does not stay behind from an earlier
// rider; a null rider clears both.
void PlayerKickManager::setRider(SceneObject* rider) {
    player = rider;
    playerAnimator = rider ? rider->getComponentInChildren<Animator>() : nullptr;
}

SceneObject* PlayerKickManager::playerVehicle() const {
    const PlayersSpawnManager* spawn = spawnManager ? spawnManager.get() : PlayersSpawnManager::instance.get();
    return spawn ? spawn->player.get() : nullptr;
}

bool PlayerKickManager::kicksAllowed() const {
    const SceneMode mode = sceneMode(engine());
    if (mode.is(GameMode::Stunt) || mode.is(GameMode::FreeRide) || mode.is(GameMode::Multiplayer)) return false;
    return engine().store().getString(keys::vehicleSelection) == vehicle_kind::Bike;
}

// The lock runs from the start of the last kick for kickLength seconds, whether or not that kick
// hit.
bool PlayerKickManager::kicking() const { return engine().time().gameTime() - kickStarted < kickLength; }

// The single button carries no side, so it uses the side of the latest zone entry or kick,
// whichever came last.
void PlayerKickManager::OnClickKickPlayer() { kick(engine().service<KickState>().isRightSide); }

void PlayerKickManager::KickLeft() { kick(false); }

void PlayerKickManager::KickRight() { kick(true); }

// Returns true only when a kick has started. A refusal leaves the side, the count and the start
// time untouched, so it costs the player nothing.
bool PlayerKickManager::kick(bool right) {
    if (!kicksAllowed() || kicking()) return false;
    SceneObject* vehicle = playerVehicle();
    if (!vehicle) return false;
    if (const BikeAnimation* rider = vehicle->getComponent<BikeAnimation>(); rider && rider->isDown()) return false;
    KickState& kicks = engine().service<KickState>();
    // EnemyDamage reads this side when the hit comes, to choose between the two stored opponents.
    kicks.isRightSide = right;
    kicks.kicks += 1;
    kickStarted = engine().time().gameTime();
    if (Animator* animator = playerAnimator.get()) animator->setTrigger(right ? "KickRight" : "KickLeft");
    playKickAnimation(*vehicle, right);
    if (DamageNew* damage = getComponent<DamageNew>()) damage->callLater("GiveDamage", hitMoment);
    reportKicks(engine());
    return true;
}

void PlayerKickManager::EnemyDamage() {
    KickState& kicks = engine().service<KickState>();
    // A reference, so the reset below empties the slot in KickState itself. One stored entry
    // therefore serves one hit, and the opponent has to be stored again by its zone before another
    // can reach it.
    Ref<SceneObject>& slot = kicks.isRightSide ? kicks.enemyBikeRight : kicks.enemyBikeLeft;
    SceneObject* target = slot.get();
    slot.reset();
    if (TutorialManager_New* lesson = TutorialManager_New::instance.get()) {
        BikeAnimation* lessonRider = lesson->enemyBikeAnim.get();
        // Whether the lesson's rider falls is left to the lesson, so the fall is found by
        // comparing: standing before GiveDamage and down after it counts one knock-off, while a
        // rider already down counts none.
        const bool lessonStanding = lessonRider && !lessonRider->isDown();
        lesson->GiveDamage();
        if (lessonStanding && lessonRider->isDown()) {
            kicks.knockOffs += 1;
            reportKicks(engine());
            // The stored opponent was the lesson's own and has been counted. A different one is
            // still hit below.
            if (target == lesson->enemy.get()) return;
        }
    }
    BikeAnimation* rider = target ? target->getComponent<BikeAnimation>() : nullptr;
    // An empty slot is a miss, and a rider already down is not counted twice.
    if (!rider || rider->isDown()) return;
    rider->KnockOff();
    kicks.knockOffs += 1;
    reportKicks(engine());
}

void PlayerKickManager::onFrame() {
    if (!kicksAllowed()) return;
    // Keys come before the autopilot, so a kick started by hand this frame makes the autopilot's
    // attempt fail on kicking().
    readKeys();
    if (engine().service<RunnerContext>().autopilot) autopilotKick();
}

void PlayerKickManager::readKeys() {
    const InputService* input = engine().findService<InputService>();
    if (!input) return;
    // Left is tested first and right only otherwise, so pressing both in one frame kicks left.
    if (input->getKeyDown("z") || input->getJoystickButtonDown(kPadKickLeft)) KickLeft();
    else if (input->getKeyDown("x") || input->getJoystickButtonDown(kPadKickRight)) KickRight();
}

void PlayerKickManager::autopilotKick() {
    // The autopilot kicks as a player would: at a rider beside it, and not at every chance.
    const double now = engine().time().gameTime();
    // Measured from the last kick the autopilot itself started; kicks from keys or buttons do not
    // extend this pause.
    if (now - lastAutoKick < autoKickPause) return;
    // The first race's lesson throws its own kick; the autopilot leaves it the leg.
    if (const TutorialManager_New* lesson = TutorialManager_New::instance.get(); lesson && lesson->isTutorial) return;
    const KickState& kicks = engine().service<KickState>();
    const bool left = kicks.enemyBikeLeft.get() != nullptr, right = kicks.enemyBikeRight.get() != nullptr;
    if (!left && !right) return;
    // With riders on both sides the kick goes right; with one only on the left, right is false and
    // it goes left. The pause starts only if the kick did, so a refused one is tried again next
    // frame.
    if (kick(right)) lastAutoKick = now;
}

}  // namespace ks
