/*
 * Plays a timed run of particle effects from a list filled by the scene. startParticles checks the
 * list, clears running routines and starts sequence, which walks the fixed table of waits rather
 * than the list itself.
 */
#include "game/hud/win_particle_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace ks {

KS_REGISTER_COMPONENT(WinParticleScript) {
    type.field("partcles", &WinParticleScript::partcles).op("startParticles", &WinParticleScript::startParticles);
}

namespace {
// Seconds waited after each effect. The table's length also sets the number of steps, so a fifth
// entry in the list would not be shown.
constexpr double kWaits[] = {1.0, 1.0, 1.0, 1.5};
}

void WinParticleScript::startParticles() {
    if (partcles.size() < std::size(kWaits))
        Log::warning("WinParticleScript on '" + object().name() + "': " + std::to_string(partcles.size()) +
                     " effects, four expected; the missing ones are skipped");
    // Without this a second start would run beside the first and activate effects out of step.
    stopAllRoutines();
    startRoutine(sequence());
}

Routine WinParticleScript::sequence() {
    for (size_t i = 0; i < std::size(kWaits); ++i) {
        // A missing effect still uses up its wait: with two effects they appear at 0 s and 1 s,
        // and the routine ends at 4.5 s.
        if (i < partcles.size())
            if (SceneObject* effect = partcles[i].get()) {
                effect->setActive(true);
                if (ParticleSystem* particles = effect->getComponent<ParticleSystem>()) particles->Play();
            }
        co_await realSeconds(kWaits[i]);
    }
}

}  // namespace ks
