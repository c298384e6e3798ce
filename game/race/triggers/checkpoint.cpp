/*
 * Checkpoints record themselves in the AdventureState service, and the static Reset reads it to
 * place a new motorcycle. Creating or starting a checkpoint claims the scene first, so a previous
 * run is gone before a template or a touch is stored.
 */
#include "game/race/triggers/checkpoint.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/triggers/adventure_state.h"

namespace ks {

KS_REGISTER_COMPONENT(Checkpoint) {
    type.field("motorcycleTemplate", &Checkpoint::motorcycleTemplate)
        .field("tagToCheck", &Checkpoint::tagToCheck)
        .field("activatedColor", &Checkpoint::activatedColor)
        .field("objectToChangeColor", &Checkpoint::objectToChangeColor)
        .field("audioSource", &Checkpoint::audioSource)
        .op("Reset", &Checkpoint::ResetFromHere);
}

Checkpoint* Checkpoint::lastPoint(Engine& engine) { return engine.service<AdventureState>().lastPoint.get(); }

TemplateRef Checkpoint::moto(Engine& engine) { return engine.service<AdventureState>().moto; }

SceneObject* Checkpoint::Reset(Engine& engine) {
    AdventureState& state = engine.service<AdventureState>();
    Checkpoint* point = state.lastPoint.get();
    if (!point) return nullptr;
    if (state.moto.empty()) {
        Log::warning("Checkpoint: no motorcycle template to reset with");
        return nullptr;
    }
    // The quaternion is the identity, so the new motorcycle stands unrotated whatever way the
    // checkpoint faces.
    SceneObject* bike = engine.instantiate(state.moto, point->transform().position(), Quat(1, 0, 0, 0));
    if (!bike) Log::warning("Checkpoint: motorcycle template \"" + state.moto.name + "\" could not be created");
    return bike;
}

void Checkpoint::onCreate() { engine().service<AdventureState>().claimScene(object().scene()); }

void Checkpoint::onStart() {
    if (!audioSource) audioSource = getComponent<AudioSource>();
    AdventureState& state = engine().service<AdventureState>();
    // Claiming a scene already owned changes nothing, so a later checkpoint does not wipe what
    // earlier ones stored.
    state.claimScene(object().scene());
    // Each checkpoint overwrites the template, so the last one to start decides which motorcycle a
    // reset creates.
    state.moto = motorcycleTemplate;
}

void Checkpoint::onTriggerEnter(Collider& other) {
    if (other.object().compareTag(tagToCheck)) reach();
}

bool Checkpoint::reach() {
    AdventureState& state = engine().service<AdventureState>();
    // Only the current last point is skipped: touching A, then B, then A makes A the last point
    // again and replays its sound.
    if (state.lastPoint.get() == this) return false;
    state.lastPoint = this;
    if (objectToChangeColor) objectToChangeColor->setColor(activatedColor);
    if (audioSource) audioSource->Play();
    return true;
}

}  // namespace ks
