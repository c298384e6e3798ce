/*
 * Runs the kick lesson as a chain of delayed steps followed by a per-frame ride. TutorialStartFun
 * leads through GettingReference to SpawnEnemy, which sets updateEnemyPos; from then on onFrame
 * moves the opponent until it has been alongside long enough and ShowTutorial stops the game.
 * HideTutorial resumes it, throws the kick and schedules HideEnemy. One-way flags (lessonStarted,
 * spawned, showTutorial) keep the steps from running twice, and the paths that cannot place an
 * opponent still mark the lesson as done.
 */
#include "game/modes/tutorial/tutorial_manager_new.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "game/foundation/show.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/game_mode.h"
#include "game/modes/tutorial/tutorial_rules.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/kick_state.h"
#include "game/race/combat/player_kick_manager.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

Ref<TutorialManager_New> TutorialManager_New::instance;

KS_REGISTER_COMPONENT(TutorialManager_New) {
    type.field("objectReference", &TutorialManager_New::objectReference)
        .field("myCode", &TutorialManager_New::myCode)
        .field("player", &TutorialManager_New::player)
        .field("myEnemy", &TutorialManager_New::enemyTemplate)
        .field("tutorialPanel", &TutorialManager_New::tutorialPanel)
        .field("okBtnTutorialPanel", &TutorialManager_New::okBtnTutorialPanel)
        .field("kickBtn", &TutorialManager_New::kickBtn)
        .field("kickImg", &TutorialManager_New::kickImg)
        .field("stickIndicator", &TutorialManager_New::stickIndicator)
        .field("tutorialCollider", &TutorialManager_New::tutorialCollider)
        .field("instantiateEnemy", &TutorialManager_New::instantiateEnemy)
        .field("moveTowards", &TutorialManager_New::moveTowards)
        .field("speed", &TutorialManager_New::speed)
        .field("waitTimeEnemy", &TutorialManager_New::waitTimeEnemy)
        .field("waitOffset", &TutorialManager_New::waitOffset)
        .field("besideOffset", &TutorialManager_New::besideOffset)
        .field("alongsideTime", &TutorialManager_New::alongsideTime)
        .field("autopilotReadTime", &TutorialManager_New::autopilotReadTime)
        .field("hideDelay", &TutorialManager_New::hideDelay)
        .op("TutorialStartFun", &TutorialManager_New::TutorialStartFun)
        .op("GettingReference", &TutorialManager_New::GettingReference)
        .op("SpawnEnemy", &TutorialManager_New::SpawnEnemy)
        .op("ShowTutorial", &TutorialManager_New::ShowTutorial)
        .op("HideTutorial", &TutorialManager_New::HideTutorial)
        .op("GiveDamage", &TutorialManager_New::GiveDamage)
        .op("TimeScaleSpeed", &TutorialManager_New::TimeScaleSpeed)
        .op("StopTime", &TutorialManager_New::StopTime)
        .op("HideEnemy", &TutorialManager_New::HideEnemy);
}

void TutorialManager_New::onCreate() { instance = this; }

// Clears the shared pointer only if it still points here, so a component created later keeps its
// own registration when this one goes.
void TutorialManager_New::onDestroy() {
    if (instance.get() == this) instance.reset();
}

// Sets the HUD's weapon whether or not the lesson applies. In a mode that is neither super nor
// classic, the buttons stay as the scene has them.
void TutorialManager_New::onStart() {
    show(tutorialPanel, false);
    const SceneMode mode = sceneMode(engine());
    if (mode.is(GameMode::Super)) {
        show(kickBtn, false);
        show(stickIndicator, true);
    } else if (mode.is(GameMode::Classic)) {
        show(stickIndicator, false);
    }
}

void TutorialManager_New::TutorialStartFun() {
    // The hand-over can come more than once (a second pass, a second press): one lesson, one opponent.
    if (lessonStarted || !tutorialApplies(engine())) {
        // A repeated call during a started lesson must leave the collider visible, so it is hidden
        // only when no lesson ever began here.
        if (!lessonStarted) show(tutorialCollider, false);
        return;
    }
    lessonStarted = true;
    // Kicks are a motorcycle's: a quad bike's first race ends its lesson with the instruction panel.
    if (engine().store().getString(keys::vehicleSelection) != vehicle_kind::Bike) {
        // isTutorial stays false on this path, so GiveDamage ignores later calls, while started()
        // already reports true.
        markTutorialDone(engine());
        return;
    }
    isTutorial = true;
    show(tutorialCollider, true);
    callLater("GettingReference", 0.3);
}

SceneObject* TutorialManager_New::playerVehicle() const {
    const PlayersSpawnManager* spawn = spawnManager ? spawnManager.get() : PlayersSpawnManager::instance.get();
    return spawn ? spawn->player.get() : nullptr;
}

// Fills in only the references that are still empty, so anything the scene assigned is kept. The
// player is the exception: it is taken from the spawn manager whatever the field held.
void TutorialManager_New::GettingReference() {
    if (!spawnManager) {
        // The manager on objectReference comes first, and the shared instance is used only when
        // that object or its component is absent.
        if (SceneObject* holder = objectReference.get()) spawnManager = holder->getComponent<PlayersSpawnManager>();
        if (!spawnManager) spawnManager = PlayersSpawnManager::instance;
    }
    player = playerVehicle();
    if (!moveTowards) moveTowards = engine().findWithTag("MoveTowards");
    if (!instantiateEnemy) instantiateEnemy = engine().findWithTag("InstantiateEnemy");
    if (SceneObject* vehicle = player.get()) playerAnimator = vehicle->getComponentInChildren<Animator>();
    callLater("SpawnEnemy", 0.3);
}

void TutorialManager_New::SpawnEnemy() {
    if (spawned) return;
    SceneObject* vehicle = player.get();
    if (!vehicle || enemyTemplate.name.empty()) {
        // A skipped lesson is stored as done as well, so the next level-0 race does not hold the
        // player up with it again.
        Log::warning("TutorialManager_New: no player or no opponent template; the kick lesson is skipped");
        isTutorial = false;
        markTutorialDone(engine());
        return;
    }
    // Set before the creation is tried, so a template that fails once is not tried again in this
    // scene.
    spawned = true;
    const Transform& frame = vehicle->transform();
    // A scene marker decides the place and heading when there is one. Otherwise waitOffset is read
    // in the player's frame: by default 35 m ahead and 2.2 m to the left, facing the way the
    // player faces.
    const Vec3 position = instantiateEnemy ? instantiateEnemy->transform().position() : frame.transformPoint(waitOffset);
    const Quat rotation = instantiateEnemy ? instantiateEnemy->transform().rotation() : frame.rotation();
    SceneObject* created = engine().instantiate(enemyTemplate, position, rotation);
    if (!created) {
        Log::warning("TutorialManager_New: the opponent '" + enemyTemplate.name + "' could not be created");
        isTutorial = false;
        markTutorialDone(engine());
        return;
    }
    enemy = created;
    enemyBikeAnim = created->getComponent<BikeAnimation>();
    updateEnemyPos = true;
    show(tutorialPanel, false);
}

// Moves the opponent one frame towards its place beside the player. alongsideFor also carries the
// state: exactly 0 means still waiting, 1e-6 means it has set off, and larger values are the
// seconds spent within 0.5 m of the goal. That time adds up and is not reset when the gap opens
// again.
void TutorialManager_New::rideAlongside(SceneObject& opponent, SceneObject& vehicle) {
    const Transform& frame = vehicle.transform();
    const Vec3 goal = frame.transformPoint(besideOffset);
    Vec3 at = opponent.transform().position();
    const float distance = glm::length(goal - at);
    // It waits where it stands until the player comes near, then closes in on the player's left.
    if (alongsideFor == 0 && glm::length(frame.position() - at) > waitTimeEnemy) return;
    const double step = engine().time().deltaTime();
    const float reach = static_cast<float>(step) * speed;
    // Each frame covers reach plus 8% of the remaining gap. With speed 12, a 0.02 s frame and a
    // gap of 10 m, reach is 0.24, the share is 0.024 + 0.08 = 0.104, and it moves 1.04 m. The snap
    // to the goal comes first, so the division never meets a zero distance, and the cap of 1
    // prevents overshooting.
    at = distance <= reach + 0.05f ? goal : glm::mix(at, goal, std::min(1.f, reach / distance + 0.08f));
    opponent.transform().setPositionAndRotation(at, frame.rotation());
    if (glm::length(goal - at) < 0.5f) alongsideFor += step;
    else if (alongsideFor == 0) alongsideFor = 1e-6;  // it has set off: it no longer waits
}

void TutorialManager_New::onFrame() {
    if (instructionShown) {
        // The game stands still on the instruction; the autopilot reads it and presses OK.
        engine().time().setTimeScale(0);
        instructionFor += engine().time().unscaledDeltaTime();
        if (engine().service<RunnerContext>().autopilot && instructionFor >= autopilotReadTime) HideTutorial();
        return;
    }
    // True only between SpawnEnemy and ShowTutorial, so outside that span the opponent's position
    // is left alone.
    if (!updateEnemyPos) return;
    SceneObject* opponent = enemy.get();
    SceneObject* vehicle = player.get();
    if (!opponent || !vehicle) return;
    // A player who has just come off waits to be put back before the lesson goes on.
    if (const BikeAnimation* rider = vehicle->getComponent<BikeAnimation>(); rider && rider->isDown()) return;
    rideAlongside(*opponent, *vehicle);
    if (alongsideFor >= alongsideTime) ShowTutorial();
}

void TutorialManager_New::ShowTutorial() {
    if (!showTutorial) return;
    showTutorial = false;
    // Ends the placing by onFrame; otherwise the opponent would be set back beside the player each
    // frame, even after it is knocked off.
    updateEnemyPos = false;
    instructionShown = true;
    instructionFor = 0;
    show(tutorialPanel, true);
    engine().service<RunnerContext>().report("lessonKickShownAt", engine().time().gameTime());
    show(kickBtn, false);
    show(kickImg, false);
    engine().service<AudioService>().setPaused(true);
    engine().time().setTimeScale(0);
}

void TutorialManager_New::HideTutorial() {
    if (!instructionShown) return;
    // Cleared before the scale goes back to 1, because onFrame holds the scale at 0 while this is
    // true. It also makes a second OK do nothing.
    instructionShown = false;
    show(kickBtn, true);
    show(kickImg, true);
    engine().time().setTimeScale(1);
    engine().service<AudioService>().setPaused(false);
    show(tutorialPanel, false);
    KickState& kicks = engine().service<KickState>();
    kicks.isRightSide = false;
    // The opponent rides on the left by the lesson's own doing; the kick finds it there.
    if (enemy) kicks.enemyBikeLeft = enemy;
    // The manager on myCode is preferred, with the shared instance as fallback; both may be
    // missing, and the calls below allow for that.
    PlayerKickManager* manager = myCode ? myCode->getComponent<PlayerKickManager>() : nullptr;
    if (!manager) manager = PlayerKickManager::instance.get();
    // Must be set before the kick is thrown: GiveDamage does nothing without it, including in the
    // direct call below.
    lessonKick = true;
    // Without a kick to play (no kick manager, or a kick of the player's still swinging) the
    // opponent still goes down.
    if (!manager || !manager->kick(kicks.isRightSide)) GiveDamage();
    markTutorialDone(engine());
    // The opponent is taken away hideDelay after the kick's hit moment, so the swing does not eat
    // into the time its fall is seen. With no manager it went down at once, and the wait is
    // hideDelay alone, 0.7 s by default.
    callLater("HideEnemy", hideDelay + (manager ? manager->hitMoment : 0.f));
}

void TutorialManager_New::GiveDamage() {
    // Only the lesson's own kick: one the player lands on a racer while riding up to the lesson
    // must not knock its opponent off before it has drawn alongside.
    if (!isTutorial || !lessonKick) return;
    // Cleared on the first hit, so later kicks in the same race do not count as the lesson's. A
    // rider who is already down is not knocked off again, but the report is still made.
    isTutorial = false;
    if (BikeAnimation* rider = enemyBikeAnim.get(); rider && !rider->isDown()) rider->KnockOff();
    engine().service<RunnerContext>().report("lessonOpponentKnockedOff", true);
}

// Also puts the time scale back to 1, whatever TimeScaleSpeed may have set since the kick.
void TutorialManager_New::HideEnemy() {
    engine().time().setTimeScale(1);
    show(enemy, false);
    show(tutorialCollider, false);
}

void TutorialManager_New::TimeScaleSpeed(float scale) { engine().time().setTimeScale(scale); }

}  // namespace ks
