// Crash checking and reset of the kit vehicles.
#include "game/vehicles/kit/crash_checker.h"
#include "game/vehicles/kit/driver_physics.h"
#include "game/vehicles/kit/vehicle_resset.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

class KitResetTest : public KitFixture {
protected:
    kit::VehicleResset& reset(const std::string& name) { return *object(name).getComponent<kit::VehicleResset>(); }
    kit::CrashChecker& checker(const std::string& name) {
        return *object(name).getComponentInChildren<kit::CrashChecker>();
    }
    bool thrown(const std::string& name) {
        return object(name).getComponentInChildren<kit::DriverPhysics>(true)->active();
    }
    // The rider's crash collider hits something.
    void crash(const std::string& name) { checker(name).onCollisionEnter(Collision{}); }
    // Lays the vehicle on its side where it is.
    void tipOver(const std::string& name) {
        Transform& t = pose(name);
        t.setPositionAndRotation(t.position() + Vec3(0, 0.6f, 0), t.rotation() * angleAxis(90, kForward));
    }
};

TEST_F(KitResetTest, AResetBeforeAnyUprightSampleLandsWhereTheVehicleStoodUpright) {
    for (const char* name : {kBike, kQuad}) {
        SCOPED_TRACE(name);
        loadGround({name});
        // Placed by its creator before its first frame, as the race places a new vehicle.
        pose(name).setPositionAndRotation(Vec3(12, 0.02f, -7), angleAxis(30, kUp));
        stepSeconds(0.5);  // the watch takes its first sample only after 3 s
        tipOver(name);
        stepSeconds(0.5);
        reset(name).Resset();
        stepSeconds(2.5);
        const Vec3 at = pose(name).position();
        EXPECT_NEAR(at.x, 12, 0.6f);
        EXPECT_NEAR(at.z, -7, 0.6f);
        EXPECT_GT(uprightness(name), 0.95f);
        EXPECT_NEAR(heading(name), 30, 6);
    }
}

TEST_F(KitResetTest, AVehicleLyingOnItsSideIsResetTwoToFiveSecondsAfterItFalls) {
    loadGround({kQuad});
    stepSeconds(3.5);  // sampled upright at 3 s
    tipOver(kQuad);
    stepSeconds(1.9);
    EXPECT_LT(uprightness(kQuad), 0.3f) << "reset before 2 s";
    stepSeconds(3.6);
    EXPECT_GT(uprightness(kQuad), 0.9f) << "not reset 5.5 s after the fall";
}

TEST_F(KitResetTest, OneVehiclesResetLeavesTheOtherVehiclesRiderAlone) {
    loadGround({kBike, kQuad});
    stepSeconds(1);
    crash(kBike);
    crash(kQuad);
    ASSERT_TRUE(thrown(kBike));
    ASSERT_TRUE(thrown(kQuad));
    // The quad still stands on its wheels, so a restore of its rider would not wait for anything.
    reset(kBike).Resset();
    stepSeconds(1);  // well inside the quad's own 3 s delay
    EXPECT_FALSE(thrown(kBike)) << "the bike's own rider is not back";
    EXPECT_TRUE(thrown(kQuad)) << "the bike's reset put the quad's rider back";
    EXPECT_FALSE(controller(kQuad).enabled());
}

TEST_F(KitResetTest, ACrashThrowsTheRiderAndAnUprightVehicleGetsItBackAfterTheDelay) {
    // The quad stands on its four wheels without anyone riding it; a bike would fall over.
    loadGround({kQuad});
    stepSeconds(1);
    crash(kQuad);
    EXPECT_TRUE(thrown(kQuad));
    EXPECT_FALSE(controller(kQuad).enabled());
    EXPECT_FALSE(checker(kQuad).isActive);
    stepSeconds(kit::CrashChecker::kDelaySeconds - 0.5);
    EXPECT_TRUE(thrown(kQuad));
    stepSeconds(1);
    EXPECT_FALSE(thrown(kQuad));
    EXPECT_TRUE(controller(kQuad).enabled());
    // Not armed again yet: a second hit right after the restore does nothing.
    crash(kQuad);
    EXPECT_FALSE(thrown(kQuad));
    stepSeconds(kit::CrashChecker::kRearmSeconds);
    EXPECT_TRUE(checker(kQuad).isActive);
}

TEST_F(KitResetTest, ACrashIsRestoredOnceHoweverManyAskForIt) {
    loadGround({kBike});
    stepSeconds(1);
    crash(kBike);
    // The reset puts the bike back at once; the checker's own delayed reset comes 3 s after the
    // crash and must not restore (and stop) the bike a second time.
    reset(kBike).Resset();
    checker(kBike).resetAtvQuadBikeFunc();
    stepSeconds(0.1);
    EXPECT_FALSE(thrown(kBike));
    ASSERT_TRUE(controller(kBike).enabled());
    controller(kBike).GasDown();
    stepSeconds(kit::CrashChecker::kDelaySeconds + 0.2);
    EXPECT_GT(vehicle(kBike).velocityMPS, 15.f) << "a second restore stopped the bike";
}

TEST_F(KitResetTest, RestoreRequestsWhileTheVehicleLiesDownWaitAsOne) {
    loadGround({kBike});
    stepSeconds(1);
    tipOver(kBike);
    crash(kBike);
    checker(kBike).resetAtvQuadBikeFunc();
    checker(kBike).resetAtvQuadBikeFunc();
    stepSeconds(0.5);
    EXPECT_TRUE(checker(kBike).restoring());
    EXPECT_TRUE(thrown(kBike)) << "restored while the bike lies on its side";
    reset(kBike).Resset();
    stepSeconds(0.2);
    EXPECT_FALSE(checker(kBike).restoring());
    EXPECT_FALSE(thrown(kBike));
}

}  // namespace
}  // namespace ks::test
