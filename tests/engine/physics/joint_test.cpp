// Joints: hinge motor, limits and spring; configurable drives towards a target; fixed and spring
// joints; removing joints at run time; joined bodies not colliding.
#include <gtest/gtest.h>

#include "engine/physics/configurable_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

// Joints are added to bodies built in code, or loaded from a scene, and after enough steps to
// settle the tests compare angles, speeds and positions with the values the joint was told to
// reach. A joint with no connectedBody holds its body to the world. Most tests switch gravity off
// so that the joint alone moves the body. Several run a step or two before pushing the body or
// setting a target, so the joint is already being simulated by then.
class JointTest : public PhysicsFixture {};

TEST_F(JointTest, HingeMotorReachesItsTargetSpeed) {
    world().setGravity(Vec3(0));
    SceneObject& wheel = makeBox("Wheel", Vec3(0), Vec3(0.3f, 1, 1), 10);
    auto* hinge = wheel.addComponent<HingeJoint>();
    hinge->setMotor(true, JointMotor{180, 50, false});
    // No axis is set, so the hinge turns about its default X axis. The joint reports degrees per
    // second while the body reports radians, hence the conversion in the second check.
    steps(120);
    EXPECT_NEAR(hinge->velocity(), 180, 3);
    EXPECT_NEAR(glm::degrees(wheel.getComponent<RigidBody>()->angularVelocity().x), 180, 3);
    EXPECT_NEAR(glm::length(wheel.transform().position()), 0, 1e-3f);  // held on its axle
    // Reversed while spinning, which shows that a new motor setting reaches a joint already in
    // use.
    hinge->setMotor(true, JointMotor{-90, 50, false});
    steps(120);
    EXPECT_NEAR(hinge->velocity(), -90, 3);
}

TEST_F(JointTest, HingeLimitsAndSpringHoldTheAngle) {
    world().setGravity(Vec3(0));
    SceneObject& door = makeBox("Door", Vec3(0), Vec3(0.1f, 2, 1), 5);
    auto* hinge = door.addComponent<HingeJoint>();
    hinge->axis = Vec3(0, 1, 0);
    hinge->secondaryAxis = Vec3(1, 0, 0);
    hinge->setLimits(true, JointLimits{-30, 30});
    steps(1);
    // The door's inertia about Y is only about 5 / 12 * (1 + 0.01) = 0.42, so this impulse throws
    // it hard against its stop.
    door.getComponent<RigidBody>()->addTorque(Vec3(0, 50, 0), ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        widest = std::max(widest, std::abs(hinge->angle()));
    }
    EXPECT_LT(widest, 32);
    // Without this lower bound, a door that never moved would pass the limit check as well.
    EXPECT_GT(widest, 25);
    // The spring's target of 45 degrees lies outside the limits of 30, so they have to go first or
    // the door would stop short.
    hinge->setLimits(false, {});
    hinge->setSpring(true, JointSpring{200, 20, 45});
    steps(300);
    EXPECT_NEAR(hinge->angle(), 45, 2);
}

TEST_F(JointTest, ConfigurableJointFollowsItsTargetPosition) {
    world().setGravity(Vec3(0));
    SceneObject& hips = makeBox("Hips", Vec3(0, 1, 0), Vec3(0.4f), 8);
    auto* joint = hips.addComponent<ConfigurableJoint>();
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Locked;
    joint->yMotion = JointMotion::Locked;
    joint->xDrive = joint->zDrive = JointDrive{400, 60, 1e6f};
    steps(2);
    // The target is an offset from the pose in which the joint was made, not a world position. The
    // body started at (0, 1, 0), so it should end at x = 0.5 and z = -0.3, with the locked Y axis
    // keeping it at 1.
    joint->setTargetPosition(Vec3(0.5f, 0, -0.3f));
    steps(240);
    EXPECT_NEAR(hips.transform().position().x, 0.5f, 0.02f);
    EXPECT_NEAR(hips.transform().position().z, -0.3f, 0.02f);
    EXPECT_NEAR(hips.transform().position().y, 1, 0.01f);
    EXPECT_NEAR(joint->currentOffset().x, 0.5f, 0.02f);
    joint->setTargetPosition(Vec3(0));
    steps(240);
    EXPECT_NEAR(hips.transform().position().x, 0, 0.02f);
}

// Gravity stays on here and there is no ground: the joint alone carries the lamp, and destroying
// it lets the lamp drop more than 4 m.
TEST_F(JointTest, FixedJointHoldsUntilItIsRemoved) {
    SceneObject& lamp = makeBox("Lamp", Vec3(0, 5, 0));
    auto* joint = lamp.addComponent<FixedJoint>();
    steps(60);
    EXPECT_NEAR(lamp.transform().position().y, 5, 0.01f);
    engine->destroy(*joint);
    steps(60);
    EXPECT_LT(lamp.transform().position().y, 1);
}

// The unit boxes start half a metre deep in each other. While the joint is enabled that overlap
// causes no contact and no push; disabling it, without destroying it, is enough to bring the
// collision back, and the solver drives the centres towards 1 m apart.
TEST_F(JointTest, JoinedBodiesDoNotCollideUntilTheJointGoes) {
    world().setGravity(Vec3(0));
    SceneObject& a = makeBox("A", Vec3(0));
    SceneObject& b = makeBox("B", Vec3(0.5f, 0, 0));
    auto* aLog = a.addComponent<ContactRecorder>();
    auto* spring = a.addComponent<SpringJoint>();
    spring->connectedBody = b.getComponent<RigidBody>();
    steps(30);
    EXPECT_EQ(aLog->count("CollisionEnter:B"), 0);
    EXPECT_NEAR(glm::length(a.transform().position() - b.transform().position()), 0.5f, 0.01f);
    spring->setEnabled(false);
    steps(30);
    EXPECT_EQ(aLog->count("CollisionEnter:B"), 1);
    EXPECT_GT(glm::length(a.transform().position() - b.transform().position()), 0.9f);  // pushed apart
}

TEST_F(JointTest, SpringJointPullsBack) {
    world().setGravity(Vec3(0));
    SceneObject& anchor = makeBox("Anchor", Vec3(0), Vec3(0.2f), 1000);
    anchor.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& weight = makeBox("Weight", Vec3(0, -2, 0), Vec3(0.2f), 1);
    auto* spring = weight.addComponent<SpringJoint>();
    spring->connectedBody = anchor.getComponent<RigidBody>();
    spring->setSpring(50, 2);
    steps(2);
    // The sideways kick shows that the spring pulls back to the starting offset in each direction.
    // A spring that kept only the distance of 2 m would let the weight swing away and come to rest
    // elsewhere.
    weight.getComponent<RigidBody>()->setVelocity(Vec3(3, 0, 0));
    steps(600);
    EXPECT_NEAR(weight.transform().position().x, 0, 0.05f);
    EXPECT_NEAR(weight.transform().position().y, -2, 0.05f);
}

TEST_F(JointTest, JointsLoadFromAScene) {
    loadScene(R"({"objects":[
        {"name":"Frame","components":[{"type":"BoxCollider"},{"type":"RigidBody","isKinematic":true}]},
        {"name":"Wheel","position":[0,0,2],"components":[
            {"type":"SphereCollider","radius":0.4},
            {"type":"RigidBody","mass":5,"useGravity":false},
            {"type":"HingeJoint","connectedBody":"Frame","axis":[1,0,0],
             "useMotor":true,"motor":{"targetVelocity":360,"force":100}}]}]})");
    steps(90);
    auto* hinge = object("Wheel").getComponent<HingeJoint>();
    // Checks that the body named in the scene was found and a real constraint was made, before the
    // speed check relies on it.
    EXPECT_TRUE(hinge->hasConstraint());
    EXPECT_NEAR(hinge->velocity(), 360, 5);
}

}  // namespace
}  // namespace ks::test
