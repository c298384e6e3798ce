/*
 * Shows the effect object when a collider whose root carries a MotorcycleController enters, and
 * hides it again through a delayed call.
 */
#include "game/vehicles/surface/dirt_trigger.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/vehicles/motorcycle_controller.h"

namespace ks {

KS_REGISTER_COMPONENT(DirtTrigger) {
    type.field("Effect", &DirtTrigger::Effect).op("OffEffect", &DirtTrigger::OffEffect);
}

void DirtTrigger::OffEffect() {
    if (SceneObject* effect = Effect.get()) effect->setActive(false);
}

void DirtTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().root().getComponent<MotorcycleController>()) return;
    SceneObject* effect = Effect.get();
    if (!effect) return;
    effect->setActive(true);
    if (auto* spray = effect->getComponent<ParticleSystem>()) spray->Play();
    // The pending hide is dropped first; otherwise a rider entering 1.5 s after another would lose
    // the spray after 0.5 s.
    cancelCall(&DirtTrigger::OffEffect);
    callLater(&DirtTrigger::OffEffect, kSprayTime);
}

}  // namespace ks
