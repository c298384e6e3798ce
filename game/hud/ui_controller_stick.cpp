// UIController's stick throw of the super-hero races: the attack button, the throw at the rider
// animation's release moment, and the throw-count indicator.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/hud/ui_controller.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/combat/stick_hit.h"
#include "game/race/race_manager.h"
#include "game/race/track_builder.h"

namespace ks {

namespace {

constexpr int kAttackWaitSeconds = 8;
constexpr int kMostThrows = 9'999'999;
constexpr float kThrowForce = 60'000;
constexpr double kStickFlightSeconds = 1.0;
constexpr std::string_view kStickHolderName = "StickHolder";
// The rider's swing from the attack to letting go (no rider model carries its own release event).
constexpr double kReleaseMoment = 0.35;
// Without a holder point on the vehicle the stick leaves from above the bars, clear of the bike.
constexpr float kHandHeight = 1.0f, kHandAhead = 1.8f;
// The autopilot throws at a standing rider this far ahead, within a lane's width, now and then.
constexpr float kAutoReachNear = 4, kAutoReachFar = 22, kAutoLaneHalfWidth = 1.6f;
constexpr double kAutoThrowPause = 5;

// The thrown stick meets the opponents and the road, never the rider who threw it.
void keepStickToRivalsAndRoad(Engine& engine, const SceneObject& stick) {
    PhysicsWorld* physics = engine.findService<PhysicsWorld>();
    if (!physics || stick.layer() == 0) return;
    for (int layer = 0; layer < 32; ++layer)
        physics->setLayerCollision(stick.layer(), layer,
                                   layer == TrackBuilder::kOpponentLayer || layer == TrackBuilder::kGroundLayer);
}

SceneObject* findDescendant(SceneObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        SceneObject& child = root.child(i);
        if (child.name() == name) return &child;
        if (SceneObject* deeper = findDescendant(child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void UIController::activatingStick(int k) {
    SceneObject* indicator = stick_image.get();
    if (!indicator || indicator->childCount() == 0) return;
    // The counter grows with every throw; past the last image the last one stays up.
    const int last = static_cast<int>(indicator->childCount()) - 1;
    const int shown = std::clamp(k, 0, last);
    for (int i = 0; i <= last; ++i) indicator->child(i).setActive(i == shown);
}

void UIController::stickEvent(bool attack) {
    if (attack || static_cast<int>(timer) < kAttackWaitSeconds || attack_counter > kMostThrows) return;
    // A second attack while a stick is on its way would pull the first one back out of the air.
    if (throwPending || stickFlying) return;
    // The riders wait on the grid until GO: nobody is knocked off before the race is on.
    if (const RaceManager* race = RaceManager::Instance.get(); race && !race->start_timer) return;
    SceneObject* player = engine().findWithTag("Player");
    if (!player) return;
    if (Animator* rider = player->getComponentInChildren<Animator>()) rider->setTrigger("ShieldATTACK");
    throwPending = true;
    callLater("StickEventThrow", kReleaseMoment);
}

void UIController::StickEventThrow() {
    // The rider's release moment, whether the swing or a rider model's own event calls it.
    cancelCall("StickEventThrow");
    throwPending = false;
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("ShieldThrow");
    ++attack_counter;
    activatingStick(attack_counter);
    stickThrown(engine());
    SceneObject* thrown = stick.get();
    SceneObject* player = engine().findWithTag("Player");
    if (!thrown || !player) return;
    keepStickToRivalsAndRoad(engine(), *thrown);
    thrown->setActive(true);
    const Transform& seat = player->transform();
    SceneObject* holder = playerStickHolder();
    const Vec3 start = holder ? holder->transform().position()
                              : seat.position() + seat.up() * kHandHeight + seat.forward() * kHandAhead;
    thrown->transform().setPosition(start);
    thrown->transform().setRotation(seat.rotation());
    if (RigidBody* body = thrown->getComponent<RigidBody>()) {
        body->setKinematic(false);
        // The stick leaves the hand at the rider's own speed; the throw adds to it.
        if (const RigidBody* vehicle = player->getComponent<RigidBody>()) body->setVelocity(vehicle->velocity());
        body->addForce(seat.forward() * kThrowForce);
    }
    if (holder) holder->transform().setPosition(thrown->transform().position());
    stickFlying = true;
    cancelCall("resetStick");
    callLater("resetStick", kStickFlightSeconds);
}

void UIController::resetStick() {
    stickFlying = false;
    SceneObject* thrown = stick.get();
    if (!thrown) return;
    if (RigidBody* body = thrown->getComponent<RigidBody>()) body->setKinematic(true);
    thrown->setActive(false);
}

void UIController::readStickControls() {
    if (!sceneMode(engine()).is(GameMode::Super) || engine().time().timeScale() <= 0) return;
    if (const InputService* input = engine().findService<InputService>()) {
        // The throw leaves on the key's release; holding it only winds up.
        if (input->getKey("left ctrl")) stickEvent(true);
        if (input->getKeyUp("left ctrl") || input->getJoystickButtonDown(pad_button::kDpadUp)) stickEvent(false);
    }
    if (engine().service<RunnerContext>().autopilot)
        if (SceneObject* player = engine().findWithTag("Player")) autopilotThrow(*player);
}

void UIController::autopilotThrow(SceneObject& player) {
    const double now = engine().time().gameTime();
    if (now - lastAutoThrow < kAutoThrowPause) return;
    const SceneObject* group = engine().findWithTag("Enemy");
    if (!group) return;
    const Transform& seat = player.transform();
    for (size_t i = 0; i < group->childCount(); ++i) {
        const SceneObject& rival = group->child(i);
        const BikeAnimation* rider = rival.getComponent<BikeAnimation>();
        if (!rival.activeInHierarchy() || !rider || rider->isDown()) continue;
        const Vec3 offset = rival.transform().position() - seat.position();
        const float ahead = dot(offset, seat.forward()), aside = dot(offset, seat.right());
        if (ahead < kAutoReachNear || ahead > kAutoReachFar || std::abs(aside) > kAutoLaneHalfWidth) continue;
        lastAutoThrow = now;
        stickEvent(false);
        return;
    }
}

SceneObject* UIController::playerStickHolder() const {
    SceneObject* player = engine().findWithTag("Player");
    return player ? findDescendant(*player, kStickHolderName) : nullptr;
}

}  // namespace ks
