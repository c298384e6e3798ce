#include "game/vehicles/race_effects.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/texture_library.h"
#include "engine/vehicles/car_controller.h"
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

// A quad bike's wheel: four share the dust a motorcycle raises alone, each a thinner stream, so
// the cloud behind the quad is about twice the bike's rather than four times.
const EffectLook kWheelDust{"Dust", {0, 0, -0.2f}, {-25, 180, 0}, "dust", false, 14, 1.0f, 2.2f, 35, -0.03f, 1.2f, 0.45f, 1.9f,
                            {0.62f, 0.5f, 0.36f, 0.5f}, {0.7f, 0.6f, 0.48f, 0}, 30};
const EffectLook kWheelSmoke{"BrakeSmoke", {0, 0, -0.15f}, {-10, 180, 0}, "smoke", false, 18, 0.8f, 1.4f, 40, -0.05f, 1.5f,
                             0.35f, 1.4f, {0.85f, 0.85f, 0.85f, 0.5f}, {0.9f, 0.9f, 0.9f, 0}, 30};
const EffectLook kQuadFlame{"NitroFlame", {0.22f, 0.55f, -0.98f}, {-8, 180, 0}, "flame", true, 70, 0.18f, 4, 6, 0, 0, 0.34f,
                            0.08f, {0.55f, 0.75f, 1, 0.95f}, {1, 0.55f, 0.2f, 0}, 30};

void drive(const Ref<ParticleSystem>& effect, bool on) {
    if (ParticleSystem* p = effect.get()) {
        if (on && !p->isEmitting()) p->Play();
        else if (!on && p->isEmitting()) p->Stop();
    }
}

// The effect on a new child of the bike, not emitting until the bike's state starts it.
ParticleSystem& addEffect(Engine& engine, SceneObject& bike, const EffectLook& look, const Vec3& offset = Vec3(0)) {
    SceneObject& child = engine.createObject(look.name, &bike);
    child.setLayer(bike.layer());
    child.transform().setLocalPosition(look.position + offset);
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
        const bool raising = grounded && speed > dustSpeed;
        if (raising && !dirtTrack && --racer.framesUntilProbe <= 0) {
            racer.framesUntilProbe = 6;
            racer.looseGround = onLooseGround(bike.transform().position());
        }
        drive(racer.dust, raising && (dirtTrack || racer.looseGround));
        drive(racer.smoke, grounded && bike.brake && speed > smokeSpeed);
        drive(racer.flame, bike.nitroBurning() && !bike.crashed());
        if (bike.crashed() && !racer.wasCrashed)
            if (ParticleSystem* sparks = racer.sparks.get()) sparks->Emit(40);
        racer.wasCrashed = bike.crashed();
    }
    quads.erase(std::remove_if(quads.begin(), quads.end(), [](const Quad& q) { return !q.car; }), quads.end());
    for (Quad& quad : quads) driveQuad(quad);
}

void RaceEffects::driveQuad(Quad& quad) {
    CarController& car = *quad.car;
    const float speed = car.speedKmh();
    const bool raising = car.grounded() && speed > dustSpeed;
    if (raising && !dirtTrack && --quad.framesUntilProbe <= 0) {
        quad.framesUntilProbe = 6;
        quad.looseGround = onLooseGround(car.transform().position());
    }
    // Braking against the way it rolls, or sliding on the handbrake, smokes the rear tyres.
    const bool braking = (car.throttle < -0.1f && car.forwardSpeedKmh() > smokeSpeed) || (car.handbrake && speed > smokeSpeed);
    for (const QuadWheel& w : quad.wheels) {
        const WheelCollider* wheel = w.wheel.get();
        const bool down = wheel && wheel->isGrounded();
        drive(w.dust, down && raising && (dirtTrack || quad.looseGround));
        drive(w.smoke, down && braking);
    }
    drive(quad.flame, car.boostInput > 0 && car.nitroReserve > 0);
}

void RaceEffects::findNewBikes() {
    if (const TrackBuilder* track = engine().findComponent<TrackBuilder>()) dirtTrack = track->trackDescription().surface == "dirt";
    for (MotorcycleController* bike : engine().findComponents<MotorcycleController>()) {
        const bool known = std::any_of(racers.begin(), racers.end(), [bike](const Racer& r) { return r.bike.get() == bike; });
        if (!known) equip(*bike);
    }
    for (CarController* car : engine().findComponents<CarController>()) {
        const bool known = std::any_of(quads.begin(), quads.end(), [car](const Quad& q) { return q.car.get() == car; });
        if (!known) equip(*car);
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

void RaceEffects::equip(CarController& car) {
    SceneObject& body = car.object();
    Quad quad;
    quad.car = &car;
    const Transform& frame = body.transform();
    for (WheelCollider* wheel : body.getComponentsInChildren<WheelCollider>(true)) {
        // At the tyre's foot, in the body's frame: the wheel's mount dropped by its radius and
        // half its suspension's travel, where the tyre meets the ground at rest.
        const Vec3 centre = frame.inverseTransformPoint(wheel->transform().transformPoint(wheel->center));
        const Vec3 foot = centre - Vec3(0, wheel->radius + 0.5f * wheel->suspensionDistance, 0);
        QuadWheel w;
        w.wheel = wheel;
        w.dust = &addEffect(engine(), body, kWheelDust, foot);
        if (centre.z < 0) w.smoke = &addEffect(engine(), body, kWheelSmoke, foot);
        quad.wheels.push_back(w);
    }
    quad.flame = &addEffect(engine(), body, kQuadFlame);
    quads.push_back(quad);
}

bool RaceEffects::onLooseGround(const Vec3& position) const {
    PhysicsWorld* physics = engine().findService<PhysicsWorld>();
    if (!physics) return false;
    const Vec3 from = position + Vec3(0, 0.5f, 0);
    const uint32_t ground = 1u << TrackBuilder::kGroundLayer;
    const auto hit = physics->raycast(from, Vec3(0, -1, 0), 2.0f, ground);
    // Off the tarmac on the track's ground: the grass and earth beside the road.
    return hit && hit->collider && hit->collider->object().tag() != "Street";
}

}  // namespace ks
