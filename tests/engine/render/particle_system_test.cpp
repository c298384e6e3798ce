/*
 * Drives a ParticleSystem through its life: playing on awake, emitting by rate or burst, stopping,
 * pausing and clearing. load() builds a scene with a single effect from a few JSON settings; the
 * tests then advance engine time and compare particle counts with rate times seconds. Playing and
 * emitting are separate states, since an effect goes on playing while particles it emitted are
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // The settings are spliced in behind a comma, so they must be at least one JSON member,
    // without braces around them.
    ParticleSystem& load(const std::string& settings) {
        loadScene(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem", )" + settings + "}]}]}");
        return *object("Fx").getComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    ParticleSystem& fx = load(R"("emissionRate": 30, "lifetime": 10, "lifetimeVariation": 0)");
    EXPECT_TRUE(fx.isPlaying());
    stepSeconds(1.0);
    EXPECT_NEAR(fx.particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLivingParticlesFadeOut) {
    ParticleSystem& fx = load(R"("emissionRate": 50, "lifetime": 0.5, "lifetimeVariation": 0)");
    stepSeconds(0.4);
    ASSERT_GT(fx.particleCount(), 0);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    const int before = fx.particleCount();
    // Emission ran for 0.4 s and particles live 0.5 s. At 0.6 s those born after 0.1 s remain; at
    // 1.1 s, after the next step, even the last has expired.
    stepSeconds(0.2);
    EXPECT_LE(fx.particleCount(), before) << "no new particles";
    EXPECT_GT(fx.particleCount(), 0) << "the youngest are still alive";
    stepSeconds(0.5);
    EXPECT_EQ(fx.particleCount(), 0);
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, OneShotBurstEndsPlayingWhenTheLastParticleDies) {
    ParticleSystem& fx = load(R"("playOnAwake": false, "looping": false, "duration": 0.2, "emissionRate": 0,
                                 "burstCount": 25, "lifetime": 0.5, "lifetimeVariation": 0)");
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    ASSERT_TRUE(fx.invoke("Play"));
    EXPECT_EQ(fx.particleCount(), 25);
    // Emission ends at 0.2 s and the burst dies at 0.5 s, so 0.3 s falls between the two and 0.6 s
    // after both.
    stepSeconds(0.3);
    EXPECT_TRUE(fx.isPlaying()) << "emission ended but particles live";
    EXPECT_FALSE(fx.isEmitting());
    stepSeconds(0.3);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheBurstEachCycle) {
    ParticleSystem& fx = load(R"("duration": 0.5, "emissionRate": 0, "burstCount": 10, "lifetime": 5)");
    EXPECT_EQ(fx.particleCount(), 10);
    // Bursts come at 0, 0.5 and 1.0 s, three times 10. The extra 0.05 s keeps the check clear of
    // the cycle's edge.
    stepSeconds(1.05);
    EXPECT_EQ(fx.particleCount(), 30);
}

TEST_F(ParticleSystemTest, FrozenTimeFreezesTheEffectAndPauseHoldsIt) {
    ParticleSystem& fx = load(R"("emissionRate": 20, "lifetime": 10)");
    stepSeconds(0.5);
    const int count = fx.particleCount();
    engine->time().setTimeScale(0);
    stepSeconds(0.5);
    EXPECT_EQ(fx.particleCount(), count);
    engine->time().setTimeScale(1);
    fx.Pause();
    stepSeconds(0.5);
    EXPECT_EQ(fx.particleCount(), count);
    // Pausing, unlike Stop(), leaves the effect playing, so isPlaying() does not tell whether it
    // is moving.
    EXPECT_TRUE(fx.isPlaying());
    fx.Play();
    stepSeconds(0.5);
    EXPECT_GT(fx.particleCount(), count) << "play resumes a paused effect";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsAndClearEmpties) {
    ParticleSystem& fx = load(R"("emissionRate": 1000, "lifetime": 10, "maxParticles": 40)");
    // Uncapped, this would be about 500 particles. The cap holds for Emit() as well.
    stepSeconds(0.5);
    EXPECT_EQ(fx.particleCount(), 40);
    fx.invoke("Emit", OpArg(5));
    EXPECT_EQ(fx.particleCount(), 40);
    fx.Clear();
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongForwardAndColourFadesOverLife) {
    ParticleSystem& fx = load(R"("playOnAwake": false, "speed": 10, "speedVariation": 0, "spreadAngle": 0,
                                 "lifetime": 2, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0])");
    fx.object().transform().setEulerAngles({0, 90, 0});  // forward is +X
    fx.Emit(1);
    // Simulating directly gives an exact step: 10 m/s for 0.5 s is 5 m, along X because of the
    // turn.
    fx.simulate(0.5f);
    ASSERT_EQ(fx.particleCount(), 1);
    const Particle& p = fx.particles().front();
    EXPECT_NEAR(p.position.x, 5, 1e-3f);
    EXPECT_NEAR(p.position.z, 0, 1e-3f);
    const Color half = fx.colorAt(0.5f);
    EXPECT_NEAR(half.r, 0.5f, 1e-5f);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, HidingTheObjectClearsTheEffect) {
    ParticleSystem& fx = load(R"("emissionRate": 20, "lifetime": 10)");
    stepSeconds(0.5);
    fx.object().setActive(false);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
    fx.object().setActive(true);
    EXPECT_TRUE(fx.isPlaying()) << "plays on awake again";
}

}  // namespace
}  // namespace ks::test
