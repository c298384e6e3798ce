#include "game/vehicles/race_effects.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture_library.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(RaceEffects) {
    type.field("dustSpeed", &RaceEffects::dustSpeed).field("smokeSpeed", &RaceEffects::smokeSpeed);
}

namespace {

// How one effect looks: where on the bike it starts (bike space), where it points, its sprite.
struct EffectLook {
    const char* name;
    Vec3 position, euler;
    const char* sprite;
    bool additive;
    float emissionRate, lifetime, speed, spreadAngle, gravity, drag, startSize, endSize;
    Color startColor, endColor;
    int maxParticles;
};

const EffectLook kDust{"Dust", {0, 0.15f, -0.7f}, {-20, 180, 0}, "dust", false, 28, 1.1f, 2.5f, 30, -0.03f, 1.2f, 0.5f, 2.2f,
                       {0.62f, 0.5f, 0.36f, 0.5f}, {0.7f, 0.6f, 0.48f, 0}, 60};
const EffectLook kSmoke{"BrakeSmoke", {0, 0.1f, -0.65f}, {-10, 180, 0}, "smoke", false, 30, 0.9f, 1.5f, 40, -0.05f, 1.5f, 0.35f,
                        1.6f, {0.85f, 0.85f, 0.85f, 0.55f}, {0.9f, 0.9f, 0.9f, 0}, 50};
// Blue at the nozzle, orange at the tip.
const EffectLook kFlame{"NitroFlame", {0.16f, 0.42f, -0.95f}, {-8, 180, 0}, "flame", true, 70, 0.18f, 4, 6, 0, 0, 0.34f, 0.08f,
                        {0.55f, 0.75f, 1, 0.95f}, {1, 0.55f, 0.2f, 0}, 30};
// A burst, not a stream: emitted all at once when the rider goes down.
const EffectLook kSparks{"CrashSparks", {0, 0.2f, 0}, {-70, 0, 0}, "spark", true, 0, 0.6f, 7, 70, 1, 0, 0.14f, 0.05f,
                         {1, 0.85f, 0.5f, 1}, {1, 0.4f, 0.1f, 0}, 60};

// The effect on a new child of the bike, not emitting until the bike's state starts it.
ParticleSystem& addEffect(Engine& engine, SceneObject& bike, const EffectLook& look) {
    SceneObject& child = engine.createObject(look.name, &bike);
    child.setLayer(bike.layer());
    child.transform().setLocalPosition(look.position);
    child.transform().setLocalEulerAngles(look.euler);
    auto* particles = child.addComponent<ParticleSystem>();
    // It was enabled, and so started, as it was added; the bike's state starts it when due.
    particles->playOnAwake = false;
    particles->Clear();
    particles->looping = true;
    particles->texture.name = generatedTexture(look.sprite);
    particles->additive = look.additive;
    particles->emissionRate = look.emissionRate;
    particles->lifetime = look.lifetime;
    particles->speed = look.speed;
    particles->spreadAngle = look.spreadAngle;
    particles->gravity = look.gravity;
    particles->drag = look.drag;
    particles->startSize = look.startSize;
    particles->endSize = look.endSize;
    particles->startColor = look.startColor;
    particles->endColor = look.endColor;
    particles->maxParticles = look.maxParticles;
    return *particles;
}

}  // namespace

void RaceEffects::onFrame() {
    // Dust, smoke, flames and sparks are all for the eye: with nobody watching there is
    // nothing to emit, nor ground to probe for it.
    if (!engine().framesShown()) return;
    // New racers appear at the start and after a respawn; looking for them twice a second is
    // soon enough and keeps the scene walk off most frames.
    if (--framesUntilSearch <= 0) {
        framesUntilSearch = 30;
        findNewBikes();
    }
    racers.erase(std::remove_if(racers.begin(), racers.end(), [](const Racer& r) { return !r.bike; }), racers.end());
    for (Racer& racer : racers) {
        MotorcycleController& bike = *racer.bike;
        const float speed = bike.speedKmh();
        const bool grounded = bike.grounded() && !bike.crashed();
        auto drive = [](const Ref<ParticleSystem>& effect, bool on) {
            if (ParticleSystem* p = effect.get()) {
                if (on && !p->isEmitting()) p->Play();
                else if (!on && p->isEmitting()) p->Stop();
            }
        };
        const bool raising = grounded && speed > dustSpeed;
        if (raising && !dirtTrack && --racer.framesUntilProbe <= 0) {
            racer.framesUntilProbe = 6;
            racer.looseGround = onLooseGround(bike);
        }
        drive(racer.dust, raising && (dirtTrack || racer.looseGround));
        drive(racer.smoke, grounded && bike.brake && speed > smokeSpeed);
        drive(racer.flame, bike.nitroBurning() && !bike.crashed());
        if (bike.crashed() && !racer.wasCrashed)
            if (ParticleSystem* sparks = racer.sparks.get()) sparks->Emit(40);
        racer.wasCrashed = bike.crashed();
    }
}

void RaceEffects::findNewBikes() {
    if (const TrackBuilder* track = engine().findComponent<TrackBuilder>()) dirtTrack = track->trackDescription().surface == "dirt";
    for (MotorcycleController* bike : engine().findComponents<MotorcycleController>()) {
        const bool known = std::any_of(racers.begin(), racers.end(), [bike](const Racer& r) { return r.bike.get() == bike; });
        if (!known) equip(*bike);
    }
}

void RaceEffects::equip(MotorcycleController& bike) {
    SceneObject& body = bike.object();
    Racer racer;
    racer.bike = &bike;
    racer.dust = &addEffect(engine(), body, kDust);
    racer.smoke = &addEffect(engine(), body, kSmoke);
    racer.flame = &addEffect(engine(), body, kFlame);
    ParticleSystem& sparks = addEffect(engine(), body, kSparks);
    sparks.looping = false;
    racer.sparks = &sparks;
    racers.push_back(racer);
}

bool RaceEffects::onLooseGround(const MotorcycleController& bike) const {
    PhysicsWorld* physics = engine().findService<PhysicsWorld>();
    if (!physics) return false;
    const Vec3 from = bike.transform().position() + Vec3(0, 0.5f, 0);
    const uint32_t ground = 1u << TrackBuilder::kGroundLayer;
    const auto hit = physics->raycast(from, Vec3(0, -1, 0), 2.0f, ground);
    // Off the tarmac on the track's ground: the grass and earth beside the road.
    return hit && hit->collider && hit->collider->object().tag() != "Street";
}

}  // namespace ks
