// WheelCollider: a box car standing on four wheels settles at the spring's compression, rolls
// with its wheels turning at the matching speed, brakes to a stop and reports ground hits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

class WheelTest : public PhysicsFixture {
protected:
    SceneObject& makeCar(float mass = 800) {
        SceneObject& car = engine->createObject("Car");
        car.transform().setPosition(Vec3(0, 1.2f, 0));
        auto* body = car.addComponent<RigidBody>();
        body->setMass(mass);
        body->setCenterOfMass(Vec3(0, -0.3f, 0));
        car.addComponent<BoxCollider>()->size = Vec3(1.6f, 0.5f, 3.6f);
        const Vec3 corners[] = {{-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, -1.3f}, {0.8f, -0.3f, -1.3f}};
        for (const Vec3& corner : corners) {
            SceneObject& w = engine->createObject("Wheel", &car);
            w.transform().setLocalPosition(corner);
            auto* wheel = w.addComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionDistance = 0.3f;
            wheel->suspensionSpring = {30000, 3000};
            wheels.push_back(wheel);
        }
        return car;
    }
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, CarSettlesOnItsSuspension) {
    SceneObject& ground = makeGround();
    makeCar(800);
    steps(240);
    const float expected = 800 * 9.81f / 4 / 30000;
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), expected, 0.2f * expected);
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_EQ(hit.collider, ground.getComponent<BoxCollider>());
        EXPECT_NEAR(hit.force, 800 * 9.81f / 4, 200);
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    }
}

TEST_F(WheelTest, MotorDrivesWheelsTurnWithTheGroundAndBrakesStop) {
    makeGround(1000);
    SceneObject& car = makeCar();
    auto* body = car.getComponent<RigidBody>();
    steps(60);
    for (WheelCollider* w : wheels) w->motorTorque = 300;
    steps(180);
    const float speed = glm::dot(body->velocity(), car.transform().forward());
    EXPECT_GT(speed, 5);
    for (WheelCollider* w : wheels) w->motorTorque = 0;
    steps(30);
    // Rolling freely, the wheel surface keeps pace with the ground.
    const float rolling = glm::dot(body->velocity(), car.transform().forward());
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->angularVelocity() * 0.35f, rolling, 0.3f);
    EXPECT_NEAR(wheels[0]->rpm(), rolling / (2 * 3.14159f * 0.35f) * 60, 20);
    for (WheelCollider* w : wheels) w->brakeTorque = 1500;
    steps(300);
    EXPECT_LT(glm::length(body->velocity()), 0.1f);
    EXPECT_NEAR(car.transform().position().x, 0, 0.2f);  // straight ahead all the way
}

TEST_F(WheelTest, SteeredFrontWheelsTurnTheCar) {
    makeGround(1000);
    SceneObject& car = makeCar();
    auto* body = car.getComponent<RigidBody>();
    steps(30);
    body->setVelocity(Vec3(0, 0, 8));
    for (WheelCollider* w : wheels) w->setAngularVelocity(8 / 0.35f);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 15;
    steps(60);
    EXPECT_GT(body->angularVelocity().y, 0.3f);  // positive yaw turns right
    EXPECT_GT(car.transform().position().x, 0.5f);
}

TEST_F(WheelTest, WheelPoseFollowsSuspensionAndSteer) {
    makeGround();
    makeCar();
    steps(120);
    Vec3 position;
    Quat rotation;
    wheels[0]->steerAngle = 20;
    wheels[0]->getWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.35f, 0.02f);  // hub one radius above the ground
    const Vec3 heading = rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::degrees(std::atan2(heading.x, heading.z)), 20, 1);
    EXPECT_FALSE(WheelTest::wheels.empty());
}

TEST_F(WheelTest, AirborneWheelReportsNoHit) {
    makeCar();
    steps(5);
    WheelHit hit;
    for (WheelCollider* w : wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FALSE(w->getGroundHit(hit));
    }
}

TEST_F(WheelTest, WheelsStandOnlyOnWhatTheirVehicleMayTouch) {
    // A car on a layer that does not touch itself, over another such car's roof: its wheels go
    // through the roof to the ground, as its body would. On touching layers they stand on it.
    for (const bool apart : {true, false}) {
        recreate(testConfig());
        wheels.clear();
        SceneObject& ground = makeGround();
        constexpr int kLayer = 11;
        engine->service<PhysicsWorld>().setLayerCollision(kLayer, kLayer, !apart);
        SceneObject& below = engine->createObject("Below");
        below.setLayer(kLayer);
        below.transform().setPosition(Vec3(0, 0.3f, 0));
        below.addComponent<BoxCollider>()->size = Vec3(4, 0.2f, 6);  // a roof 0.4 m up
        SceneObject& car = makeCar();
        car.setLayer(kLayer);
        car.transform().setPosition(Vec3(0, 0.9f, 0));  // the wheels' rays reach from 0.6 m to the ground
        steps(1);
        WheelHit hit;
        ASSERT_TRUE(wheels[0]->getGroundHit(hit)) << apart;
        EXPECT_EQ(&hit.collider->object(), apart ? &ground : &below) << apart;
    }
}

TEST_F(WheelTest, FrictionCurveRisesToItsPeakThenFallsToTheAsymptote) {
    WheelFrictionCurve curve{0.4f, 1, 0.8f, 0.5f, 2};
    EXPECT_FLOAT_EQ(curve.evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 2);
    EXPECT_FLOAT_EQ(curve.evaluate(-0.4f), 2);
    EXPECT_FLOAT_EQ(curve.evaluate(5), 1);
    EXPECT_GT(curve.evaluate(0.6f), 1);
    EXPECT_LT(curve.evaluate(0.6f), 2);
}

}  // namespace
}  // namespace ks::test
