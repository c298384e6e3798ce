/*
 * Trigger volumes that answer the player's entry with a timed effect. Each checks the "Player"
 * tag, does its work and switches off its own trigger colliders, so a later entry does nothing.
 * The sign then hands the HUD image's object to a blinking coroutine, while the props are shown at
 * once and hidden by a delayed call. Later steps look their references up again before touching an
 * object.
 */
#include "game/dressing/road_sign_and_props.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_image.h"
#include "game/hud/ui_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(showDirectionIndication) {
    type.field("isLeftTurn", &showDirectionIndication::isLeftTurn)
        .field("isRightTurn", &showDirectionIndication::isRightTurn)
        .field("isBumpyRoad", &showDirectionIndication::isBumpyRoad);
}
KS_REGISTER_COMPONENT(PropsActivator) {
    type.field("ObjectToActivate", &PropsActivator::ObjectToActivate).op("HideProps", &PropsActivator::HideProps);
}

namespace {
// Switches off the trigger colliders of a volume, so it fires once per scene load.
void switchOffTriggers(SceneObject& volume) {
    // Solid colliders on the same object stay enabled.
    for (Collider* collider : volume.getComponents<Collider>())
        if (collider->isTrigger()) collider->setEnabled(false);
}
bool isPlayer(const SceneObject& object) { return object.tag() == "Player"; }
}  // namespace

void showDirectionIndication::onTriggerEnter(Collider& other) {
    if (!isPlayer(other.object().root())) return;
    // Comes before the HUD lookup, so the volume is spent even when there is no HUD or no flag is
    // set.
    switchOffTriggers(object());
    UIController* hud = UIController::instance.get();
    const AssetRef* sign = nullptr;
    if (hud) {
        if (isLeftTurn) sign = &hud->leftTurn;
        else if (isRightTurn) sign = &hud->rightTurn;
        else if (isBumpyRoad) sign = &hud->BumpyRoad;
    }
    UiImage* image = hud ? hud->directionalImage.get() : nullptr;
    if (!sign || !image) return;
    image->setSprite(*sign);
    startRoutine(blink(&image->object()));
}

Routine showDirectionIndication::blink(Ref<SceneObject> sign) {
    constexpr bool kShown[] = {true, false, true, false};
    for (size_t step = 0; step < std::size(kShown); ++step) {
        // The sign belongs to the HUD, which may be gone by the next step.
        SceneObject* s = sign.get();
        if (!s) co_return;
        s->setActive(kShown[step]);
        // No wait follows the last step: four steps have three waits of 0.5 s, so the routine ends
        // at 1.5 s with the sign hidden.
        if (step + 1 < std::size(kShown)) co_await seconds(0.5);
    }
}

void PropsActivator::onTriggerEnter(Collider& other) {
    // The tag may sit on the entering object itself or on the root of its hierarchy.
    if (!isPlayer(other.object()) && !isPlayer(other.object().root())) return;
    for (const Ref<SceneObject>& prop : ObjectToActivate)
        if (SceneObject* o = prop.get()) {
            o->setActive(true);
            Log::info("<b>Object Activated : </b>" + o->name());
        }
    switchOffTriggers(object());
    callLater(&PropsActivator::HideProps, kShowTime);
}

void PropsActivator::HideProps() {
    for (const Ref<SceneObject>& prop : ObjectToActivate)
        if (SceneObject* o = prop.get()) o->setActive(false);
}

}  // namespace ks
