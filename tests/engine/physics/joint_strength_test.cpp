// Joints that carry a heavy body on a light one: a hinge spring at full strength, and more
// solver passes for a chain of joints.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

class JointStrengthTest : public PhysicsFixture {
protected:
    // A light arm sticking out along +Z from a fixed post on a spring hinge, with a heavy weight
    // welded to its end. Returns how far below level the arm hangs after a while, degrees.
    float sagOfLoadedArm(bool fullStrength, int solverIterations) {
        recreate(testConfig());
        SceneObject& post = makeBox("Post", Vec3(0, 5, 0), Vec3(0.2f), 50);
        post.getComponent<RigidBody>()->setConstraints(kFreezeAll);
        SceneObject& arm = makeBox("Arm", Vec3(0, 5, 0.5f), Vec3(0.05f, 0.05f, 1), 0.5f);
        auto* hinge = arm.addComponent<HingeJoint>();
        hinge->connectedBody = post.getComponent<RigidBody>();
        hinge->anchor = Vec3(0, 0, -0.5f);
        hinge->fullStrengthSpring = fullStrength;
        hinge->solverIterations = solverIterations;
        hinge->setSpring(true, JointSpring{kStrength, 20, 0});
        SceneObject& weight = makeBox("Weight", Vec3(0, 5, 1), Vec3(0.1f), kLoad);
        auto* weld = weight.addComponent<HingeJoint>();
        weld->connectedBody = arm.getComponent<RigidBody>();
        weld->solverIterations = solverIterations;
        weld->setLimits(true, JointLimits{0, 0});
        stepSeconds(3);
        const Vec3 end = weight.transform().position();
        return glm::degrees(std::atan2(5 - end.y, end.z));
    }
    float stretchOfChain(int solverIterations);
    static constexpr float kStrength = 400;  // N m per radian
    static constexpr float kLoad = 20;       // kg at 1 m
};

TEST_F(JointStrengthTest, AFullStrengthSpringCarriesALoadALightArmCouldNotHold) {
    // m g r / k: about 0.49 rad, the arm's own half kilogram aside.
    const float expected = glm::degrees(kLoad * 9.81f * 1.0f / kStrength);
    const float softened = sagOfLoadedArm(false, 40);
    const float full = sagOfLoadedArm(true, 40);
    EXPECT_NEAR(full, expected, expected * 0.3f);
    EXPECT_GT(softened, full + 20) << "the softened spring held the load as well";
}

// A heavy body hung from the world by a chain of light links, each hinged to the next:
// how far the chain has stretched after a while, metres.
float JointStrengthTest::stretchOfChain(int solverIterations) {
    recreate(testConfig());
    constexpr int kLinks = 3;
    RigidBody* above = nullptr;
    for (int link = 0; link <= kLinks; ++link) {
        const bool load = link == kLinks;
        SceneObject& part = makeBox(load ? "Load" : "Link" + std::to_string(link), Vec3(0, 10 - 0.5f - link, 0),
                                    load ? Vec3(0.5f) : Vec3(0.05f, 1, 0.05f), load ? 200.f : 1.f);
        auto* hinge = part.addComponent<HingeJoint>();
        hinge->connectedBody = above;
        hinge->anchor = Vec3(0, 0.5f, 0);
        hinge->solverIterations = solverIterations;
        above = part.getComponent<RigidBody>();
    }
    stepSeconds(2);
    return (10 - 0.5f - kLinks) - object("Load").transform().position().y;
}

TEST_F(JointStrengthTest, MoreSolverPassesKeepAChainOfLightPartsTogether) {
    const float usual = stretchOfChain(0);
    const float more = stretchOfChain(40);
    // Two hundred times the links' mass stretches any chain a little; the usual passes let it
    // give more than twice as far.
    EXPECT_LT(more * 2, usual) << "stretched " << usual << " m with the usual passes, " << more << " m with more";
}

}  // namespace
}  // namespace ks::test
