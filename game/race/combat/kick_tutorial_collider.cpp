/*
 * Waits for the player's vehicle to leave a trigger volume, then sets the camera flag and asks the
 * lesson manager, if there is one, to begin.
 */
#include "game/race/combat/kick_tutorial_collider.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/modes/tutorial/tutorial_manager_new.h"

namespace ks {

Ref<kickTutorialCollider> kickTutorialCollider::Instance;

KS_REGISTER_COMPONENT(kickTutorialCollider) {
    type.field("canSwitchCamera", &kickTutorialCollider::canSwitchCamera);
}

void kickTutorialCollider::onCreate() { Instance = this; }

void kickTutorialCollider::onDestroy() {
    // A newer volume may already have taken Instance over, and must keep it.
    if (Instance.get() == this) Instance.reset();
}

void kickTutorialCollider::onTriggerExit(Collider& other) {
    // The collider may sit on a child part, while the tag is read from the root.
    const SceneObject* root = &other.object();
    while (root->parent()) root = root->parent();
    if (root->tag() != "Player") return;
    canSwitchCamera = true;
    if (TutorialManager_New* lesson = TutorialManager_New::instance.get()) lesson->TutorialStartFun();
}

}  // namespace ks
