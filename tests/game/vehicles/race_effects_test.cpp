#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/vehicles/race_effects.h"
#include "tests/engine/vehicles/vehicle_test_support.h"

namespace ks::test {
namespace {

class RaceEffectsTest : public VehicleFixture {
protected:
    void SetUp() override {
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

    cruise(bike(), 70, 60 * 6);
    EXPECT_FALSE(effect("BrakeSmoke").isEmitting()) << "riding along does not smoke";
    EXPECT_FALSE(effect("Dust").isEmitting()) << "the test track is tarmac, not loose ground";

    bike().throttle = 0;
    bike().brake = true;
    steps(6);
    EXPECT_TRUE(effect("BrakeSmoke").isEmitting()) << "hard braking at speed smokes the tyres";
    steps(60 * 6);
    EXPECT_FALSE(effect("BrakeSmoke").isEmitting()) << "the smoke stops once the bike has slowed";

    bike().brake = false;
    bike().nitro = true;
    bike().throttle = 1;
    steps(10);
    ASSERT_TRUE(bike().nitroBurning());
    EXPECT_TRUE(effect("NitroFlame").isEmitting());
    EXPECT_GT(effect("NitroFlame").particleCount(), 0);
    bike().nitro = false;
    steps(10);
    EXPECT_FALSE(effect("NitroFlame").isEmitting());

    EXPECT_EQ(effect("CrashSparks").particleCount(), 0);
    bike().crash();
    steps(2);
    EXPECT_GT(effect("CrashSparks").particleCount(), 0) << "a crash throws sparks";
    EXPECT_FALSE(effect("NitroFlame").isEmitting());
}

TEST_F(RaceEffectsTest, ABikeIsEquippedOnceHoweverLongTheRaceRuns) {
    steps(200);
    int dusts = 0;
    for (size_t k = 0; k < bikeObject->childCount(); ++k) dusts += bikeObject->child(k).name() == "Dust" ? 1 : 0;
    EXPECT_EQ(dusts, 1);
}

}  // namespace
}  // namespace ks::test
