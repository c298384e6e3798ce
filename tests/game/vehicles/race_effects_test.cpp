/*
 * Rides a motorcycle and a quad bike through standing, cruising, braking and boosting, and checks
 * which particle effects emit in each state. RaceEffects sits on a separate object, finds the
 * vehicles by itself and attaches the effects to them as named children, so the fixtures build the
 * vehicle first and step twice before looking. The long tests are sequences in which each phase
 * starts from the speed and inputs left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "game/race/track_builder.h"
#include "game/vehicles/race_effects.h"
#include "tests/engine/vehicles/vehicle_test_support.h"

namespace ks::test {
namespace {

class RaceEffectsTest : public VehicleFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, as it supplies the engine in which the bike is then built.
        VehicleFixture::SetUp();
        bikeObject = &buildMotorcycle(*engine, Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        engine->createObject("Effects").addComponent<RaceEffects>();
        steps(2);  // the effects find the new bike
    }
    MotorcycleController& bike() { return *bikeObject->getComponent<MotorcycleController>(); }
    ParticleSystem& effect(const char* name) {
        SceneObject* child = bikeObject->findChild(name);
        EXPECT_TRUE(child) << name;
        return *child->getComponent<ParticleSystem>();
    }
    SceneObject* bikeObject = nullptr;
};

TEST_F(RaceEffectsTest, EachEffectFollowsTheBikesOwnState) {
    steps(30);
    for (const char* name : {"Dust", "BrakeSmoke", "NitroFlame", "CrashSparks"})
        EXPECT_FALSE(effect(name).isEmitting()) << name << " while the bike stands still";

    // Brings the bike up to speed; the braking phase below relies on it, because smoke needs both
    // brake and speed.
    cruise(bike(), 70, 60 * 6);
    EXPECT_FALSE(effect("BrakeSmoke").isEmitting()) << "riding along does not smoke";
    EXPECT_FALSE(effect("Dust").isEmitting()) << "the test track is tarmac, not loose ground";

    bike().throttle = 0;
    bike().brake = true;
    steps(6);
    EXPECT_TRUE(effect("BrakeSmoke").isEmitting()) << "hard braking at speed smokes the tyres";
    // The brake is still held here, so it is the low speed that ends the smoke.
    steps(60 * 6);
    EXPECT_FALSE(effect("BrakeSmoke").isEmitting()) << "the smoke stops once the bike has slowed";

    bike().brake = false;
    bike().nitro = true;
    bike().throttle = 1;
    steps(10);
    // Makes sure nitro is really burning, so a missing flame points to the effect and not to the
    // boost.
    ASSERT_TRUE(bike().nitroBurning());
    EXPECT_TRUE(effect("NitroFlame").isEmitting());
    EXPECT_GT(effect("NitroFlame").particleCount(), 0);
    bike().nitro = false;
    steps(10);
    EXPECT_FALSE(effect("NitroFlame").isEmitting());

    // With no sparks beforehand, the particles counted below must come from the crash.
    EXPECT_EQ(effect("CrashSparks").particleCount(), 0);
    bike().crash();
    steps(2);
    EXPECT_GT(effect("CrashSparks").particleCount(), 0) << "a crash throws sparks";
    EXPECT_FALSE(effect("NitroFlame").isEmitting());
}

TEST_F(RaceEffectsTest, ABikeIsEquippedOnceHoweverLongTheRaceRuns) {
    steps(200);
    int dusts = 0;
    // Counts direct children by name, because attaching the effects again on a later step would
    // leave several called Dust.
    for (size_t k = 0; k < bikeObject->childCount(); ++k) dusts += bikeObject->child(k).name() == "Dust" ? 1 : 0;
    EXPECT_EQ(dusts, 1);
}

// The same arrangement for a four-wheeled vehicle, where one effect name can belong to several
// children.
class QuadEffectsTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        quadObject = &buildQuadBike(*engine, Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        engine->createObject("Effects").addComponent<RaceEffects>();
        steps(2);
    }
    CarController& quad() { return *quadObject->getComponent<CarController>(); }
    // The quad's effects of a name, one per wheel (or per rear wheel).
    std::vector<ParticleSystem*> effects(const char* name) {
        std::vector<ParticleSystem*> found;
        for (size_t k = 0; k < quadObject->childCount(); ++k)
            if (quadObject->child(k).name() == name) found.push_back(quadObject->child(k).getComponent<ParticleSystem>());
        return found;
    }
    int emitting(const char* name) {
        int n = 0;
        // Adds one for each emitting system; a child without a particle system counts as not
        // emitting.
        for (ParticleSystem* p : effects(name)) n += p && p->isEmitting();
        return n;
    }
    void holdSpeed(float kmh, int n) {
        for (int i = 0; i < n; ++i) {
            // Proportional speed control, recomputed before each step. Aiming for 50, a speed of
            // 40 asks for 1.5 and is clamped to full throttle, 47 gives 0.45, and 55 gives -0.75,
            // which slows the quad.
            quad().throttle = std::clamp((kmh - quad().forwardSpeedKmh()) * 0.15f, -1.0f, 1.0f);
            steps(1);
        }
    }
    SceneObject* quadObject = nullptr;
};

TEST_F(QuadEffectsTest, DustRisesFromEachWheelOnTheGroundAndTheRearTyresSmokeUnderBraking) {
    // The counts are asserted first, as the later totals of 4 and 2 only make sense with that many
    // systems.
    ASSERT_EQ(effects("Dust").size(), 4u) << "one dust stream per wheel";
    ASSERT_EQ(effects("BrakeSmoke").size(), 2u) << "smoke from the rear tyres";
    steps(30);
    // Each wheel's dust starts at its own tyre, down at the ground (the test ground is at 0).
    for (ParticleSystem* dust : effects("Dust")) {
        // Left and right wheels have opposite signs, so the absolute offset serves both sides.
        EXPECT_GT(std::abs(dust->object().transform().localPosition().x), 0.3f) << "beside the body, at a wheel";
        EXPECT_LT(std::abs(dust->object().transform().position().y), 0.15f) << "down at the ground";
    }
    EXPECT_EQ(emitting("Dust") + emitting("BrakeSmoke") + emitting("NitroFlame"), 0) << "standing still";

    // The test ground is plain ground, not a road: as the track's ground it counts as loose.
    track.ground->setLayer(TrackBuilder::kGroundLayer);
    holdSpeed(50, 60 * 5);
    EXPECT_EQ(emitting("Dust"), 4) << "all four wheels raise dust on loose ground";
    EXPECT_EQ(emitting("BrakeSmoke"), 0);

    // The quad has no separate brake flag here; full negative throttle at speed is the braking
    // input.
    quad().throttle = -1;
    steps(4);
    EXPECT_EQ(emitting("BrakeSmoke"), 2) << "hard braking at speed";
    steps(60 * 5);
    EXPECT_EQ(emitting("BrakeSmoke"), 0) << "no smoke once slowed";
    EXPECT_EQ(emitting("Dust"), 0) << "no dust at a crawl";

    quad().throttle = 1;
    quad().boostInput = 1;
    steps(10);
    // Unlike dust and smoke, the flame is a single effect for the whole vehicle.
    EXPECT_EQ(emitting("NitroFlame"), 1);
    quad().boostInput = 0;
    steps(2);
    EXPECT_EQ(emitting("NitroFlame"), 0);
}

TEST_F(QuadEffectsTest, AWheelInTheAirRaisesNoDust) {
    track.ground->setLayer(TrackBuilder::kGroundLayer);
    holdSpeed(50, 60 * 5);
    // Dust must be rising from the four wheels beforehand, otherwise the zero at the end would
    // prove nothing.
    ASSERT_EQ(emitting("Dust"), 4);
    // Lift the quad off the ground: every wheel leaves it.
    quadObject->transform().setPosition(quadObject->transform().position() + Vec3(0, 4, 0));
    // Only a few steps, so the quad is still in the air and moving when the dust is counted.
    steps(3);
    EXPECT_EQ(emitting("Dust"), 0);
}

}  // namespace
}  // namespace ks::test
