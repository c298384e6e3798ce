/*
 * Gives the player's vehicle an upward impulse from two inputs that meet in jumpNow(). The button
 * goes through onJump(), which also starts its rest, while the key calls jumpNow() directly.
 * Showing, binding and waking the button are delayed calls made by name, so the names registered
 * as operations must match the strings given to callLater.
 */
#include "game/modes/stunt/jump_controller.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(JumpController) {
    type.field("force", &JumpController::force)
        .field("jump", &JumpController::jump)
        .field("time", &JumpController::time)
        .op("onJump", &JumpController::onJump)
        .op("showButton", &JumpController::showButton)
        .op("bindButton", &JumpController::bindButton)
        .op("wakeButton", &JumpController::wakeButton);
}

void JumpController::onStart() {
    SettingsStore& store = engine().store();
    // Level 0 is the first level. Binding below runs on its own delay, so with the default times
    // the button is bound at 1.5 s but first seen at 30 s.
    if (store.getInt(keys::SelectedLevel) == 0 && !sceneMode(engine()).is(GameMode::FreeRide) && jump) {
        jump->setActive(false);
        callLater("showButton", time);
    }
    callLater("bindButton", kBindDelay);
}

void JumpController::showButton() {
    if (jump) jump->setActive(true);
}

void JumpController::bindButton() {
    // Without the bound flag a repeated call would add a second listener, and one press would jump
    // twice.
    if (bound || !jump) return;
    if (Button* button = jump->getComponent<Button>()) {
        button->addListener([this] { onJump(); });
        bound = true;
    }
}

void JumpController::wakeButton() {
    if (Button* button = jump ? jump->getComponent<Button>() : nullptr) button->interactable = true;
}

void JumpController::onJump() {
    if (Button* button = jump ? jump->getComponent<Button>() : nullptr) {
        // onJump can also be called as an operation, so the rest is checked here and not left to
        // the button alone. With no button assigned, the jump goes ahead without a rest.
        if (!button->interactable) return;
        button->interactable = false;
        callLater("wakeButton", kButtonRest);
    }
    jumpNow();
}

void JumpController::jumpNow() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* player = spawn ? spawn->player.get() : nullptr;
    if (!player) return;
    // An impulse changes speed by force over mass: 2600 on a 1300 kg body adds 2 m/s upwards.
    if (RigidBody* body = player->getComponentInChildren<RigidBody>(true))
        body->addForce(Vec3(0, static_cast<float>(force), 0), ForceMode::Impulse);
}

void JumpController::onFrame() {
    const InputService* input = engine().findService<InputService>();
    if (input && input->getKeyDown("j")) jumpNow();
}

}  // namespace ks
