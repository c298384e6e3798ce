// The motorcycle on the test track: speed limit, steady circles, braking, gearbox, crashes,
// nitro, control switch, jumps and content-configured bikes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/vehicles/vehicle_test_support.h"

namespace ks::test {
namespace {

class MotorcycleTest : public VehicleFixture {
protected:
    // Builds a motorcycle and makes it the one that bikeObject and body() refer to. After a second
    // call both mean the newer bike, and the older one is reached only through the returned
    // reference.
    MotorcycleController& spawn(const Vec3& at = Vec3(0, 0.05f, 0), const Quat& rotation = Quat(1, 0, 0, 0)) {
        bikeObject = &buildMotorcycle(*engine, at, rotation);
        return *bikeObject->getComponent<MotorcycleController>();
    }
    RigidBody& body() { return *bikeObject->getComponent<RigidBody>(); }
    SceneObject* bikeObject = nullptr;
};

TEST_F(MotorcycleTest, AcceleratesButNeverPassesTheForwardSpeedLimit) {
    MotorcycleController& bike = spawn();
    bike.forwardSpeedLimit = 70;
    bike.nitro = true;
    bike.throttle = 1;
    float fastest = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        steps(1);
        // The limit has to hold at every step, so the highest speed seen is checked and not just
        // the final one.
        fastest = std::max(fastest, bike.speedKmh());
        if (i == 60) {
            EXPECT_GT(bike.speedKmh(), 15);  // a second in, well under way
        }
    }
    EXPECT_LE(fastest, 70.0f + 1e-3f);
    // The bike must really get to its limit, otherwise the check above would pass without testing
    // anything.
    EXPECT_GT(fastest, 68);
    // Not even a shove takes it past the cap.
    body().addForce(body().velocity() * 10.0f, ForceMode::VelocityChange);
    // The push adds ten times the current velocity, making it eleven times as large, and a single
    // step has to bring it back under the limit.
    steps(1);
    EXPECT_LE(bike.speedKmh(), 70.0f + 1e-3f);
    EXPECT_FALSE(bike.crashed());
}

TEST_F(MotorcycleTest, HoldsASteadyCircleLeaningAtThePhysicalAngle) {
    struct Case {
        float kmh;
        float steering;
    };
    for (const Case c : {Case{40, 0.5f}, Case{90, 0.3f}}) {
        SCOPED_TRACE(c.kmh);
        // Starts each speed with a new engine and track, so the second circle owes nothing to the
        // first.
        recreate(testConfig());
        track = TestTrack::build(*engine);
        MotorcycleController& bike = spawn();
        // Eight seconds to reach the speed in a straight line, then six in the turn, so that
        // measuring starts once the lean and the radius have settled.
        cruise(bike, c.kmh, 60 * 8);
        bike.steering = c.steering;
        cruise(bike, c.kmh, 60 * 6);
        float smallest = 1e9f, largest = 0;
        for (int second = 0; second < 5; ++second) {
            // The radius of one second of riding: the distance covered over the heading turned.
            const Vec3 startHeading = bikeObject->transform().forward();
            float travelled = 0, leanSum = 0;
            for (int i = 0; i < 60; ++i) {
                const Vec3 before = bikeObject->transform().position();
                cruise(bike, c.kmh, 1);
                // Adds up the short distances of the single steps. The straight line across a
                // whole second would cut the curve and make the radius too small.
                travelled += glm::length(bikeObject->transform().position() - before);
                leanSum += bike.leanAngle();
                ASSERT_FALSE(bike.crashed());
                EXPECT_NEAR(bike.speedKmh(), c.kmh, c.kmh * 0.05f);
            }
            const Vec3 endHeading = bikeObject->transform().forward();
            // The signed angle between the two headings, flattened to the ground; a right turn is
            // positive. It is unambiguous only up to half a circle, which one second of riding
            // must not exceed.
            const float turned = std::atan2(glm::cross(Vec3(startHeading.x, 0, startHeading.z), Vec3(endHeading.x, 0, endHeading.z)).y,
                                            glm::dot(Vec3(startHeading.x, 0, startHeading.z), Vec3(endHeading.x, 0, endHeading.z)));
            // Also keeps the division below from using a zero or negative angle.
            ASSERT_GT(turned, 0.02f) << "turning right";
            const float radius = travelled / turned;
            smallest = std::min(smallest, radius);
            largest = std::max(largest, radius);
            const float v = c.kmh / 3.6f;
            // In a steady turn the tangent of the lean is v * v / (g * r). At 90 km/h, v is 25
            // m/s; with a radius of 100 m that is 625 / 981, a lean of about 32.5 degrees.
            const float physical = glm::degrees(std::atan(v * v / (9.81f * radius)));
            // The mean lean over the 60 steps, compared with the angle for the radius of the same
            // second.
            EXPECT_NEAR(leanSum / 60, physical, 2.0f);
        }
        // The widest and the tightest of the five one-second radii may differ by less than 5
        // percent.
        EXPECT_LT(largest / smallest, 1.05f) << "the circle is steady";
        EXPECT_TRUE(bike.grounded());
    }
}

TEST_F(MotorcycleTest, SteeringAsksForAWheelAngleThatGripCapsAtSpeed) {
    // At speed a small correction turns the wheel as far as it asks (a driver correcting in
    // proportion must be heard), and a full input stops at what the tyres hold.
    struct Case {
        float kmh;
        float steering;
    };
    // The cases mix requests well within the grip with full inputs in both directions, at several
    // speeds.
    for (const Case c : {Case{30, 0.1f}, Case{100, 0.02f}, Case{100, 1.0f}, Case{140, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h, steering " << c.steering);
        recreate(testConfig());
        track = TestTrack::build(*engine);
        MotorcycleController& bike = spawn();
        cruise(bike, c.kmh, 60 * 10);
        bike.steering = c.steering;
        cruise(bike, c.kmh, 30);
        // The grip limit depends on speed and takes metres per second, hence the division by 3.6:
        // 100 km/h is about 27.8.
        const float grip = bike.gripSteerAngle(bike.forwardSpeedKmh() / 3.6f);
        const float asked = c.steering * bike.maxSteerAngle;
        // Requests below half the grip angle must be met in proportion; the others are expected to
        // sit at the limit. A new case should therefore not ask for something between half and all
        // of the grip.
        if (std::abs(asked) < grip * 0.5f) EXPECT_NEAR(bike.currentSteerAngle(), asked, std::abs(asked) * 0.1f);
        else EXPECT_NEAR(std::abs(bike.currentSteerAngle()), grip, grip * 0.1f);
        EXPECT_LE(std::abs(bike.currentSteerAngle()), grip * 1.01f) << "the speed moves a little after the step";
        EXPECT_GT(bike.currentSteerAngle() * c.steering, 0) << "turned the way it was asked";
    }
}

TEST_F(MotorcycleTest, StopsUnderTheBrakeAndStaysUp) {
    MotorcycleController& bike = spawn();
    cruise(bike, 60, 60 * 8);
    const float startZ = bikeObject->transform().position().z;
    bike.throttle = 0;
    bike.brake = true;
    steps(60 * 6);
    EXPECT_LT(bike.speedKmh(), 0.5f);
    // From 60 km/h, about 16.7 m/s, stopping within 30 units takes a mean deceleration of at least
    // 4.6 m/s each second.
    EXPECT_LT(bikeObject->transform().position().z - startZ, 30);
    EXPECT_FALSE(bike.crashed());
    EXPECT_NEAR(bike.leanAngle(), 0, 3);
    EXPECT_FALSE(bike.rollingBackwards());
}

TEST_F(MotorcycleTest, FullBrakeAtTopSpeedKeepsTheBikePointingAhead) {
    // An opponent reaching a brake zone flat out on a banked straight: strong brakes, a little
    // throttle off, riding straight or in a slight lean. The rear, loosened under the brake, let
    // go of the slope first and swapped the bike's ends.
    SceneObject& slab = engine->createObject("BankedStraight");
    slab.transform().setPositionAndRotation(Vec3(300, 2, 0), angleAxis(8, kForward));
    // The slab reaches from z -450 to 450. The bike starts at -420 and covers at most about 680
    // units in 17.5 seconds at 140 km/h, so it stays on it.
    slab.addComponent<BoxCollider>()->size = Vec3(40, 1, 900);
    for (const float steer : {0.0f, 0.04f}) {
        MotorcycleController& bike = spawn(Vec3(300, 3.2f, -420));
        bike.forwardSpeedLimit = 140;
        bike.enginePower = 40;
        bike.brakePower = 840;
        cruise(bike, 140, 60 * 14);
        ASSERT_GT(bike.forwardSpeedKmh(), 130) << steer;
        bike.steering = steer;
        steps(30);
        // Taken after the half second of steering and before the brake, as the reference for
        // riding straight.
        const float heading = bikeObject->transform().eulerAngles().y;
        bike.throttle = -0.15f;
        bike.brake = true;
        // The nudge a bump or a twitch of the bars gives.
        body().setAngularVelocity(body().angularVelocity() + Vec3(0, 1.0f, 0));
        float worst = 0, minRolling = 1;
        for (int i = 0; i < 60 * 3; ++i) {
            steps(1);
            // The direction of travel, measured like the yaw: 0 along z and growing towards x. Its
            // difference from the bike's heading is the sideways slip.
            const float velocityHeading = glm::degrees(std::atan2(body().velocity().x, body().velocity().z));
            // Close to standstill the direction of the velocity means little, so slip is measured
            // only above 20 km/h. Wrapping keeps headings of 359 and 1 degrees 2 apart.
            if (bike.speedKmh() > 20) worst = std::max(worst, std::abs(wrapAngle180(bikeObject->transform().eulerAngles().y - velocityHeading)));
            // Anti-lock holds both wheels rolling.
            if (bike.forwardSpeedKmh() > 40) {
                // Compares the speed of the tyre's surface with the speed of the bike: 1 is free
                // rolling and 0 a locked wheel. At 100 km/h a wheel of radius 0.33 rolls freely at
                // about 84 radians a second.
                for (const WheelCollider* w : {bike.frontWheel.get(), bike.rearWheel.get()})
                    minRolling = std::min(minRolling, w->angularVelocity() * w->radius * 3.6f / bike.forwardSpeedKmh());
            }
        }
        EXPECT_LT(worst, 10) << "steer " << steer << ": the bike slid sideways";
        EXPECT_GT(minRolling, 0.6f) << "steer " << steer << ": a wheel locked";
        // With steering applied the bike is meant to turn, so the heading is held to its old value
        // only when riding straight.
        if (steer == 0) {
            EXPECT_LT(std::abs(wrapAngle180(bikeObject->transform().eulerAngles().y - heading)), 10);
        }
        EXPECT_LT(bike.speedKmh(), 40) << steer;
        EXPECT_FALSE(bike.crashed()) << steer;
        // The next pass spawns at the same place, so this bike has to be gone first; the step lets
        // the removal take effect.
        bikeObject->destroy();
        steps(1);
    }
}

TEST_F(MotorcycleTest, GearAndRevolutionsMatchTheSpeed) {
    MotorcycleController& bike = spawn();
    // Lets the bike settle at rest, where first gear and idle revolutions are expected.
    steps(30);
    EXPECT_EQ(bike.gear(), 1);
    EXPECT_NEAR(bike.revolutions(), bike.idleRevolutions, 50);
    bike.throttle = 1;
    int lastGear = 1, stepsInGear = 0;
    for (int i = 0; i < 60 * 14; ++i) {
        steps(1);
        const float speed = bike.forwardSpeedKmh();
        EXPECT_GE(bike.gear(), lastGear) << "the automatic only shifts up while accelerating";
        // Counts the steps since the last shift and starts again at 0 on a change of gear.
        stepsInGear = bike.gear() == lastGear ? stepsInGear + 1 : 0;
        lastGear = bike.gear();
        EXPECT_GE(bike.revolutions(), bike.idleRevolutions - 1);
        EXPECT_LE(bike.revolutions(), bike.maxRevolutions + 1);
        // Half a second after a shift the needle has settled on the new gear.
        if (i % 60 == 59 && speed > 20 && stepsInGear > 30) {
            // Road speed turned into wheel revolutions per minute, with the wheel's radius of
            // 0.33. At 36 km/h, 10 m/s gives 30.3 radians a second, or about 289 revolutions.
            const float wheelRpm = speed / 3.6f / 0.33f * 60 / (2 * 3.14159f);
            // Forward gears count from 1 and the ratios from 0. The motor turns at its idle speed
            // plus the geared wheel speed, and the comparison caps that at the maximum.
            const float expected = bike.idleRevolutions + wheelRpm * bike.gearRatios[bike.gear() - 1] * bike.finalDrive;
            EXPECT_NEAR(bike.revolutions(), std::min(expected, bike.maxRevolutions), 0.1f * expected);
        }
    }
    EXPECT_GE(lastGear, 3);
    EXPECT_FALSE(bike.neutral());
}

TEST_F(MotorcycleTest, ManualGearboxNeutralAndRevLimiter) {
    MotorcycleController& bike = spawn();
    // With the automatic off, the gear changes only through the calls below.
    bike.automaticGearbox = false;
    bike.setNeutral(true);
    bike.throttle = 1;
    steps(120);
    EXPECT_TRUE(bike.neutral());
    EXPECT_LT(bike.speedKmh(), 1) << "no drive in neutral";
    EXPECT_GT(bike.revolutions(), bike.idleRevolutions + 1000) << "the engine revs freely";
    // The first shift up out of neutral engages first gear.
    bike.shiftUp();
    EXPECT_FALSE(bike.neutral());
    EXPECT_EQ(bike.gear(), 1);
    steps(60 * 10);
    // First gear tops out where the motor reaches its limit.
    const float topOfFirst = bike.maxRevolutions * 2 * 3.14159f / 60 / (bike.gearRatios[0] * bike.finalDrive) * 0.33f * 3.6f;
    // The motor's limit, divided by the gearing and turned into road speed. The range allows more
    // below than above, because the bike may fall a little short of the limit but must not outrun
    // it.
    EXPECT_LT(bike.speedKmh(), topOfFirst + 2);
    EXPECT_GT(bike.speedKmh(), topOfFirst - 8);
    bike.shiftUp();
    EXPECT_EQ(bike.gear(), 2);
    // Two shifts down from second pass through first into neutral; the third reaches reverse,
    // reported as gear 0.
    bike.shiftDown();
    bike.shiftDown();
    EXPECT_TRUE(bike.neutral());
    bike.shiftDown();
    EXPECT_EQ(bike.gear(), 0);  // reverse
}

TEST_F(MotorcycleTest, CrashFlagOnAFallAndHowItClears) {
    MotorcycleController& bike = spawn();
    steps(30);
    // Knocked over from the side.
    body().addTorque(-bikeObject->transform().forward() * 400.0f, ForceMode::Impulse);
    // Two seconds to fall over and be recognised as crashed.
    steps(120);
    EXPECT_TRUE(bike.crashed());
    EXPECT_GT(std::abs(bike.leanAngle()), 60);
    steps(120);
    EXPECT_TRUE(bike.crashed()) << "it stays set while the bike lies there";
    // Asking to recover does not stand the bike up, so on its side the flag remains. The upright
    // reset does both, and the flag clears before another step is run.
    bike.recover();
    EXPECT_TRUE(bike.crashed()) << "lying on its side it cannot recover";
    bike.uprightReset();
    EXPECT_FALSE(bike.crashed());
    // Two more seconds show that dropping back onto the wheels does not count as a new crash.
    steps(120);
    EXPECT_FALSE(bike.crashed());
    EXPECT_NEAR(bike.leanAngle(), 0, 3);
    cruise(bike, 30, 60 * 4);
    EXPECT_NEAR(bike.speedKmh(), 30, 3) << "it rides again";
}

TEST_F(MotorcycleTest, RespawnByMovingTheObjectUprightClearsTheCrash) {
    MotorcycleController& bike = spawn();
    steps(30);
    // Sets the flag directly. It has to last through the following second, so that the move
    // afterwards is what clears it.
    bike.crash();
    steps(60);
    EXPECT_TRUE(bike.crashed());
    // A heading of 90 degrees with no pitch or roll: turned to the side still counts as upright.
    bikeObject->transform().setPositionAndRotation(Vec3(20, 0.1f, 0), quatFromEuler(Vec3(0, 90, 0)));
    // The controller notices the new pose during a step, so one has to run before the check.
    steps(1);
    EXPECT_FALSE(bike.crashed());
    // A respawn on its side does not count as upright.
    bike.crash();
    bikeObject->transform().setPositionAndRotation(Vec3(40, 1, 0), quatFromEuler(Vec3(0, 0, 80)));
    steps(1);
    EXPECT_TRUE(bike.crashed());
}

TEST_F(MotorcycleTest, HardHitIntoAWallCrashes) {
    SceneObject& wall = engine->createObject("Wall");
    // The wall is 1 unit thick and centred at z 40, so its near face is at 39.5.
    wall.transform().setPosition(Vec3(0, 1, 40));
    wall.addComponent<BoxCollider>()->size = Vec3(10, 2, 1);
    MotorcycleController& bike = spawn();
    bike.throttle = 1;
    steps(60 * 6);
    EXPECT_TRUE(bike.crashed());
    // The bike must have been stopped by the wall and not have passed through it.
    EXPECT_LT(bikeObject->transform().position().z, 40);
}

TEST_F(MotorcycleTest, NitroBurnsTheReserveAddsPowerAndRefills) {
    MotorcycleController& plain = spawn(Vec3(-5, 0.05f, 0));
    MotorcycleController& boosted = spawn(Vec3(5, 0.05f, 0));
    // Set high enough that engine power decides the speeds and not the limiter, which would hide
    // the difference.
    plain.forwardSpeedLimit = boosted.forwardSpeedLimit = 250;
    boosted.nitro = true;
    boosted.nitroDrain = 5;
    plain.throttle = boosted.throttle = 1;
    steps(60 * 10);
    EXPECT_GT(boosted.speedKmh(), plain.speedKmh() + 5);
    // Ten seconds at a drain of 5 use 50 of the full reserve of 100.
    EXPECT_NEAR(boosted.nitroReserve, 50, 1);
    EXPECT_TRUE(boosted.nitroBurning());
    boosted.nitroDrain = 20;
    steps(60 * 3);  // empty after 2.5 s, then half a second of refilling
    // The controller clears the input itself. Otherwise the little that refills would be burned
    // again at once and the reserve would not grow.
    EXPECT_FALSE(boosted.nitro) << "an empty reserve switches nitro off";
    EXPECT_NEAR(boosted.nitroReserve, boosted.nitroRegeneration * 0.5f, 0.3f);
    const float low = boosted.nitroReserve;
    steps(60);
    EXPECT_NEAR(boosted.nitroReserve, low + boosted.nitroRegeneration, 0.2f);
}

TEST_F(MotorcycleTest, WithoutActiveControlTheBikeWaitsOnItsBrakes) {
    MotorcycleController& bike = spawn();
    bike.activeControl = false;
    bike.throttle = 1;
    bike.steering = 1;
    steps(60 * 3);
    EXPECT_LT(bike.speedKmh(), 0.5f);
    // Full steering is held, yet the bars stay exactly straight while control is off.
    EXPECT_FLOAT_EQ(bike.currentSteerAngle(), 0);
    // Throttle and steering were never released, so the bike must pull away as soon as control
    // returns.
    bike.activeControl = true;
    steps(60 * 2);
    EXPECT_GT(bike.speedKmh(), 10);
}

TEST_F(MotorcycleTest, SpeedSetToZeroStopsTheBike) {
    MotorcycleController& bike = spawn();
    cruise(bike, 50, 60 * 5);
    // With the throttle closed the motor cannot speed the bike up again during the steps that
    // follow.
    bike.throttle = 0;
    bike.setSpeedKmh(0);
    // Checked before any step, so the new speed must apply immediately.
    EXPECT_FLOAT_EQ(bike.speedKmh(), 0);
    steps(30);
    EXPECT_LT(bike.speedKmh(), 0.5f);
}

TEST_F(MotorcycleTest, ReverseThrottleBacksUpSlowly) {
    MotorcycleController& bike = spawn();
    bike.reverseThrottle = 1;
    steps(60 * 4);
    EXPECT_TRUE(bike.rollingBackwards());
    // The forward speed is negative here and is negated to compare it with the limit for
    // reversing.
    EXPECT_LE(-bike.forwardSpeedKmh(), bike.reverseSpeedLimit + 0.5f);
    EXPECT_EQ(bike.gear(), 0);
}

TEST_F(MotorcycleTest, JumpsTheRampAndLandsUpright) {
    // Starts 60 units before the ramp, in line with it, to have room to reach jumping speed.
    const Vec3 start = track.settings.rampStart + Vec3(0, 0.05f, -60);
    MotorcycleController& bike = spawn(start);
    bool airborne = false;
    float worstRollInAir = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        // Advances one step at a time so that the flight itself can be observed.
        cruise(bike, 70, 1);
        // The height condition leaves out moments when the wheels briefly lose contact near the
        // ground.
        if (!bike.grounded() && bikeObject->transform().position().y > 1) {
            airborne = true;
            worstRollInAir = std::max(worstRollInAir, std::abs(bike.leanAngle()));
        }
    }
    EXPECT_TRUE(airborne);
    EXPECT_LT(worstRollInAir, 10);
    EXPECT_FALSE(bike.crashed());
    EXPECT_TRUE(bike.grounded());
    // The bike must end well beyond the far end of the ramp, which shows that it rode on after
    // landing.
    EXPECT_GT(bikeObject->transform().position().z, track.settings.rampStart.z + track.settings.rampSize.z + 10);
}

TEST_F(MotorcycleTest, ConfiguredFromContent) {
    loadScene(R"({"objects":[{"name":"Bike","position":[0,0.05,0],"components":[
          {"type":"RigidBody","mass":180,"centerOfMass":[0,0.6,0],"maxAngularVelocity":14},
          {"type":"MotorcycleController","enginePower":30,"forwardSpeedLimit":55,"maxSteerAngle":25,
           "gearRatios":[3.0,2.0,1.5],"finalDrive":4.5,"frontWheel":"Bike/Front","rearWheel":"Bike/Rear"}],
        "children":[
          {"name":"Body","position":[0,0.8,0],"components":[{"type":"BoxCollider","size":[0.4,0.6,1.3]}]},
          {"name":"Front","position":[0,0.55,0.7],"components":[{"type":"WheelCollider","radius":0.33,
             "suspensionDistance":0.25,"suspensionSpring":{"spring":22000,"damper":2200},"forceAppPointDistance":0.6,
             "sidewaysFriction":{"extremumSlip":0.3,"extremumValue":1.4,"asymptoteSlip":0.8,"asymptoteValue":1,"stiffness":1}}]},
          {"name":"Rear","position":[0,0.55,-0.7],"components":[{"type":"WheelCollider","radius":0.33,
             "suspensionDistance":0.25,"suspensionSpring":{"spring":22000,"damper":2200},"forceAppPointDistance":0.6}]}]}]})");
    track = TestTrack::build(*engine);  // the scene load replaced the one from SetUp
    auto* bike = object("Bike").getComponent<MotorcycleController>();
    ASSERT_NE(bike, nullptr);
    // The three ratios from the content must replace the bike's own list, not be added to it.
    EXPECT_EQ(bike->gearRatios.size(), 3u);
    // The wheel paths in the content must resolve to the colliders on the two child objects.
    EXPECT_EQ(bike->frontWheel.get(), object("Bike/Front").getComponent<WheelCollider>());
    bike->throttle = 1;
    steps(60 * 10);
    // Full throttle settles at the limit of 55 given in the content.
    EXPECT_NEAR(bike->speedKmh(), 55, 1.5f);
    EXPECT_LE(bike->gear(), 3);
    EXPECT_FALSE(bike->crashed());
}

TEST_F(MotorcycleTest, MissingWheelsWarnAndDoNothing) {
    // An object with a body but no wheels: the controller has to report this and apply no drive,
    // even at full throttle.
    SceneObject& lonely = engine->createObject("Lonely");
    lonely.addComponent<RigidBody>();
    auto* bike = lonely.addComponent<MotorcycleController>();
    bike->throttle = 1;
    steps(10);
    EXPECT_TRUE(log->contains("MotorcycleController on 'Lonely' needs a RigidBody and two WheelColliders"));
    const Vec3 v = lonely.getComponent<RigidBody>()->velocity();
    EXPECT_FLOAT_EQ(v.x * v.x + v.z * v.z, 0);  // only gravity moves it, straight down
}

}  // namespace
}  // namespace ks::test
