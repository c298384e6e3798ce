/*
 * Runs a CPU particle emitter as a component: particles are spawned in a cone, aged and moved each
 * shown frame, and dropped when their lifetime ends. Play resets the cycle and fires the burst,
 * then onFrame drives simulate, which moves the live particles before emitting new ones. Both the
 * burst and the steady rate are scaled by the quality profile's particle fraction. Emission and
 * playback are tracked separately, so particles already in flight finish after emission ends.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace ks {

KS_REGISTER_COMPONENT(ParticleSystem) {
    type.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("lifetimeVariation", &ParticleSystem::lifetimeVariation)
        .field("speed", &ParticleSystem::speed)
        .field("speedVariation", &ParticleSystem::speedVariation)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("emitterRadius", &ParticleSystem::emitterRadius)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("texture", &ParticleSystem::texture)
        .field("additive", &ParticleSystem::additive)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Clear", &ParticleSystem::Clear)
        .op("Pause", &ParticleSystem::Pause)
        .op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::onCreate() {
    // Each system draws from its own generator so effects never shift the game's random draws.
    random.seed(engine().config().seed ^ std::hash<std::string>{}(object().path()));
}

void ParticleSystem::onEnable() {
    engine().service<RenderService>().add(this);
    // A system already set playing before it was enabled keeps its cycle instead of bursting
    // twice.
    if (playOnAwake && !playing) Play();
}

void ParticleSystem::onDisable() {
    engine().service<RenderService>().remove(this);
    // A hidden effect starts over when shown again, as a fresh one would.
    live.clear();
    playing = emitting = paused = false;
}

void ParticleSystem::Play() {
    // Resuming keeps the cycle position and fires no new burst; calling this while running
    // unpaused restarts the cycle but leaves live particles alone.
    if (paused && playing) {
        paused = false;
        return;
    }
    paused = false;
    playing = emitting = true;
    cycleTime = 0;
    emissionDebt = 0;
    // Must be read before the burst below, which scales by it. Rounding up keeps small bursts
    // visible: 1 particle at a 0.25 share still gives 1.
    qualityShare = engine().service<RenderService>().qualityProfile().particleFraction;
    Emit(static_cast<int>(std::ceil(static_cast<float>(burstCount) * qualityShare)));
}

void ParticleSystem::Stop() {
    // The pause is lifted too, since simulate returns early while paused and the remaining
    // particles would hang in place.
    playing = emitting = paused = false;
}

void ParticleSystem::Clear() {
    Stop();
    live.clear();
}

void ParticleSystem::Pause() {
    if (playing) paused = true;
}

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not queued, and a negative cap counts as zero. The count
    // is taken as given, so callers apply the quality share themselves.
    for (int i = 0; i < count && static_cast<int>(live.size()) < std::max(maxParticles, 0); ++i) spawn();
}

void ParticleSystem::spawn() {
    const Transform& t = transform();
    Particle p;
    // A direction inside the cone around +Z, uniform over the cap.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.f, 180.f)));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis. The spread is a
    // half-angle: 60 gives cosines from 0.5 to 1, and 180 covers the whole sphere.
    const float cosTheta = random.range(cosMax, 1.f);
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = random.range(0.f, 6.2831853f);
    const Vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    const Vec3 direction = t.rotation() * local;
    Vec3 offset(0);
    if (emitterRadius > 0) {
        offset = Vec3(random.range(-1.f, 1.f), random.range(-1.f, 1.f), random.range(-1.f, 1.f));
        // Points in the cube's corners are pulled onto the unit sphere, so no offset exceeds the
        // emitter radius.
        if (glm::length(offset) > 1) offset = glm::normalize(offset);
        offset *= emitterRadius;
    }
    p.position = t.position() + offset;
    p.velocity = direction * speed * (1.f + random.range(-speedVariation, speedVariation));
    p.lifetime = std::max(0.01f, lifetime * (1.f + random.range(-lifetimeVariation, lifetimeVariation)));
    live.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    if (paused || seconds <= 0) return;
    const Vec3 pull(0, -9.81f * gravity, 0);
    // Clamped so that strong drag or a long frame stops a particle rather than reversing it: drag
    // 2 over 0.1 s keeps 0.8 of the velocity.
    const float keep = std::max(0.f, 1.f - drag * seconds);
    for (auto& p : live) {
        p.age += seconds;
        p.velocity = (p.velocity + pull * seconds) * keep;
        p.position += p.velocity * seconds;
    }
    live.erase(std::remove_if(live.begin(), live.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
               live.end());
    if (emitting) {
        cycleTime += seconds;
        const float cycle = std::max(duration, 1e-3f);
        float emitSeconds = seconds;
        if (cycleTime >= cycle) {
            if (looping) {
                while (cycleTime >= cycle) cycleTime -= cycle;
                Emit(static_cast<int>(std::ceil(static_cast<float>(burstCount) * qualityShare)));
            } else {
                // Only the part of the step inside the cycle emits: with duration 1, a 0.05 s step
                // ending at 1.02 emits for 0.03 s.
                emitSeconds -= cycleTime - cycle;
                emitting = false;
            }
        }
        // Fractions carry over between frames: 0.4 particles a frame builds up to 1.2 on the
        // third, which emits one and keeps 0.2.
        emissionDebt += std::max(emissionRate, 0.f) * qualityShare * std::max(emitSeconds, 0.f);
        const int due = static_cast<int>(emissionDebt);
        emissionDebt -= static_cast<float>(due);
        Emit(due);
    }
    if (!emitting && live.empty()) playing = false;
}

void ParticleSystem::onFrame() {
    // Particles are drawn and never read back; unwatched, none are simulated.
    if (!engine().framesShown()) return;
    qualityShare = engine().service<RenderService>().qualityProfile().particleFraction;
    // Live particles keep this running after Stop, or after a direct Emit on an idle system.
    if (playing || !live.empty()) simulate(static_cast<float>(engine().time().deltaTime()));
}

Color ParticleSystem::colorAt(float f) const {
    f = std::clamp(f, 0.f, 1.f);
    return {startColor.r + (endColor.r - startColor.r) * f, startColor.g + (endColor.g - startColor.g) * f,
            startColor.b + (endColor.b - startColor.b) * f, startColor.a + (endColor.a - startColor.a) * f};
}

}  // namespace ks
