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

// An emitter on a child of the bike, pointing along `euler` from `position` (bike space).
ParticleSystem& addEmitter(Engine& engine, SceneObject& bike, const char* name, const Vec3& position, const Vec3& euler) {
    SceneObject& child = engine.createObject(name, &bike);
    child.setLayer(bike.layer());
    child.transform().setLocalPosition(position);
    child.transform().setLocalEulerAngles(euler);
    auto* particles = child.addComponent<ParticleSystem>();
    // It was enabled, and so started, as it was added; the bike's state starts it when due.
    particles->playOnAwake = false;
    particles->Clear();
    particles->looping = true;
    return *particles;
}

}  // namespace

void RaceEffects::onFrame() {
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
        drive(racer.dust, grounded && speed > dustSpeed && (dirtTrack || onLooseGround(bike)));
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
    Engine& e = engine();
    Racer racer;
    racer.bike = &bike;

    ParticleSystem& dust = addEmitter(e, body, "Dust", {0, 0.15f, -0.7f}, {-20, 180, 0});
    dust.texture.name = generatedTexture("dust");
    dust.emissionRate = 28;
    dust.lifetime = 1.1f;
    dust.speed = 2.5f;
    dust.spreadAngle = 30;
    dust.gravity = -0.03f;
    dust.drag = 1.2f;
    dust.startSize = 0.5f;
    dust.endSize = 2.2f;
    dust.startColor = {0.62f, 0.5f, 0.36f, 0.5f};
    dust.endColor = {0.7f, 0.6f, 0.48f, 0};
    dust.maxParticles = 60;
    racer.dust = &dust;

    ParticleSystem& smoke = addEmitter(e, body, "BrakeSmoke", {0, 0.1f, -0.65f}, {-10, 180, 0});
    smoke.texture.name = generatedTexture("smoke");
    smoke.emissionRate = 30;
    smoke.lifetime = 0.9f;
    smoke.speed = 1.5f;
    smoke.spreadAngle = 40;
    smoke.gravity = -0.05f;
    smoke.drag = 1.5f;
    smoke.startSize = 0.35f;
    smoke.endSize = 1.6f;
    smoke.startColor = {0.85f, 0.85f, 0.85f, 0.55f};
    smoke.endColor = {0.9f, 0.9f, 0.9f, 0};
    smoke.maxParticles = 50;
    racer.smoke = &smoke;

    ParticleSystem& flame = addEmitter(e, body, "NitroFlame", {0.16f, 0.42f, -0.95f}, {-8, 180, 0});
    flame.texture.name = generatedTexture("flame");
    flame.additive = true;
    flame.emissionRate = 70;
    flame.lifetime = 0.18f;
    flame.speed = 4;
    flame.spreadAngle = 6;
    flame.startSize = 0.34f;
    flame.endSize = 0.08f;
    flame.startColor = {0.55f, 0.75f, 1, 0.95f};
    flame.endColor = {1, 0.55f, 0.2f, 0};
    flame.maxParticles = 30;
    racer.flame = &flame;

    ParticleSystem& sparks = addEmitter(e, body, "CrashSparks", {0, 0.2f, 0}, {-70, 0, 0});
    sparks.texture.name = generatedTexture("spark");
    sparks.additive = true;
    sparks.looping = false;
    sparks.emissionRate = 0;
    sparks.lifetime = 0.6f;
    sparks.speed = 7;
    sparks.spreadAngle = 70;
    sparks.gravity = 1;
    sparks.startSize = 0.14f;
    sparks.endSize = 0.05f;
    sparks.startColor = {1, 0.85f, 0.5f, 1};
    sparks.endColor = {1, 0.4f, 0.1f, 0};
    sparks.maxParticles = 60;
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
