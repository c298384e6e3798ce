/*
 * Shows a kick on the animator and the rider figure found under the racer, skipping whichever is
 * absent; it does not decide whether the kick hits.
 */
#include "game/race/combat/kick_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/vehicles/rider_figure.h"

namespace ks {

void playKickAnimation(SceneObject& racer, bool right) {
    if (Animator* animator = racer.getComponentInChildren<Animator>()) animator->setTrigger(right ? "KickRight" : "KickLeft");
    if (RiderFigure* figure = racer.getComponentInChildren<RiderFigure>()) figure->kick(right);
}

}  // namespace ks
