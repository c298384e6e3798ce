// UIController's stick throw of the super-hero races: the attack button, the throw at the rider
// animation's release moment, and the throw-count indicator.
#include <algorithm>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/foundation/audio_manager_my.h"
#include "game/hud/ui_controller.h"

namespace ks {

namespace {

constexpr int kAttackWaitSeconds = 8;
constexpr int kMostThrows = 9'999'999;
constexpr float kThrowForce = 60'000;
constexpr double kStickFlightSeconds = 1.0;
constexpr std::string_view kStickHolderName = "StickHolder";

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
    SceneObject* player = engine().findWithTag("Player");
    if (!player) return;
    if (Animator* rider = player->getComponentInChildren<Animator>()) rider->setTrigger("ShieldATTACK");
}

void UIController::StickEventThrow() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("ShieldThrow");
    ++attack_counter;
    activatingStick(attack_counter);
    SceneObject* thrown = stick.get();
    SceneObject* player = engine().findWithTag("Player");
    if (!thrown || !player) return;
    thrown->setActive(true);
    SceneObject* holder = playerStickHolder();
    const Vec3 start = holder ? holder->transform().position() : player->transform().position();
    thrown->transform().setPosition(start);
    if (RigidBody* body = thrown->getComponent<RigidBody>()) {
        body->setKinematic(false);
        body->addForce(player->transform().forward() * kThrowForce);
    }
    if (holder) holder->transform().setPosition(thrown->transform().position());
    callLater("resetStick", kStickFlightSeconds);
}

void UIController::resetStick() {
    SceneObject* thrown = stick.get();
    if (!thrown) return;
    if (RigidBody* body = thrown->getComponent<RigidBody>()) body->setKinematic(true);
    thrown->setActive(false);
}

SceneObject* UIController::playerStickHolder() const {
    SceneObject* player = engine().findWithTag("Player");
    return player ? findDescendant(*player, kStickHolderName) : nullptr;
}

}  // namespace ks
