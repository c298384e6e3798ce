/*
 * Checks the two-bone limb solver, the look-at turn and the rider component that applies both to a
 * rig. The first tests call the solver functions directly on a three-joint arm and measure where
 * the joints end up. The last two set goals on a RiderIK and step frames, once with goals given
 * from an Animator's IK pass and once with a rig loaded from scene content and no Animator.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/rider_ik.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// An arm along +X: shoulder at the origin, elbow at 1, hand at 2.
class IKTest : public test::EngineFixture {
protected:
    void SetUp() override {
        shoulder = &engine->createObject("Shoulder");
        elbow = &engine->createObject("Elbow", shoulder);
        hand = &engine->createObject("Hand", elbow);
        // Each joint is a child of the one before, so both offsets are local. They make two bones
        // of length 1 and a reach of 2.
        elbow->transform().setLocalPosition({1, 0, 0});
        hand->transform().setLocalPosition({1, 0, 0});
    }
    SceneObject* shoulder = nullptr;
    SceneObject* elbow = nullptr;
    SceneObject* hand = nullptr;
};

TEST_F(IKTest, ReachableTargetsAreReachedWithBoneLengthsKept) {
    // All four targets lie within the reach of 2, from about 0.71 away to 1.9, which is close to
    // fully stretched. Each solve starts from the pose the last one left, so the result must not
    // depend on a straight arm.
    for (const Vec3 target : {Vec3(1, 1, 0), Vec3(0.5f, 0, 0.5f), Vec3(-1, 0.5f, 0.3f), Vec3(0, -1.9f, 0)}) {
        TwoBoneGoal goal;
        goal.position = target;
        solveTwoBone(shoulder->transform(), elbow->transform(), hand->transform(), goal);
        EXPECT_NEAR(glm::distance(hand->transform().position(), target), 0.0f, 1e-3) << target.x << "," << target.y;
        // Unchanged distances show that the solver turns the joints rather than moving them along
        // the bones.
        EXPECT_NEAR(glm::distance(elbow->transform().position(), shoulder->transform().position()), 1.0f, 1e-4);
        EXPECT_NEAR(glm::distance(hand->transform().position(), elbow->transform().position()), 1.0f, 1e-4);
    }
}

TEST_F(IKTest, OutOfReachPointsTheLimbAtTheTarget) {
    TwoBoneGoal goal;
    goal.position = {0, 10, 0};
    solveTwoBone(shoulder->transform(), elbow->transform(), hand->transform(), goal);
    // The target is 10 away and the arm reaches 2, so the hand should stop near (0, 2, 0). The
    // wider tolerances leave room for an arm that is not quite straight.
    EXPECT_NEAR(hand->transform().position().y, 2.0f, 1e-2);
    EXPECT_NEAR(hand->transform().position().x, 0.0f, 2e-2);
}

TEST_F(IKTest, TheHintChoosesWhereTheElbowBends) {
    for (const float side : {1.0f, -1.0f}) {
        TwoBoneGoal goal;
        // With the hand 1.2 away, the elbow sits 0.6 along x and sqrt(1 - 0.36) = 0.8 off that
        // line. A hint at z = 2 or z = -2 decides the side, so z * side should be near 0.8. The
        // second round starts bent the other way and has to swing across.
        goal.position = {1.2f, 0, 0};
        goal.hint = Vec3(0.5f, 0, side * 2);
        solveTwoBone(shoulder->transform(), elbow->transform(), hand->transform(), goal);
        EXPECT_GT(elbow->transform().position().z * side, 0.5f) << side;
        EXPECT_NEAR(glm::distance(hand->transform().position(), goal.position), 0.0f, 1e-3);
    }
}

TEST_F(IKTest, WeightsBlendAndRotationGoalsTurnTheHand) {
    TwoBoneGoal goal;
    goal.position = {1, 1, 0};
    // The two weights are independent: the hand takes the full goal rotation while the arm keeps
    // its straight pose, with the hand still at x = 2.
    goal.positionWeight = 0;
    goal.rotation = quatFromEuler({0, 90, 0});
    goal.rotationWeight = 1;
    solveTwoBone(shoulder->transform(), elbow->transform(), hand->transform(), goal);
    EXPECT_NEAR(hand->transform().position().x, 2.0f, 1e-4) << "weight 0 leaves the limb";
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(glm::abs(glm::dot(hand->transform().rotation(), quatFromEuler({0, 90, 0}))), 1.0f, 1e-4);
}

TEST_F(IKTest, LookAtTurnsTheHeadByItsWeight) {
    auto& head = engine->createObject("Head");
    lookAt(head.transform(), {10, 0, 0}, 1);
    EXPECT_NEAR(head.transform().forward().x, 1.0f, 1e-4);
    auto& half = engine->createObject("Half");
    // The target is a quarter turn from the head's forward, +z to +x, so half weight gives a yaw
    // of 45 degrees.
    lookAt(half.transform(), {10, 0, 0}, 0.5f);
    EXPECT_NEAR(half.transform().eulerAngles().y, 45.0f, 1e-2);
}

TEST_F(IKTest, RiderIKPinsHandsAfterTheAnimatorPose) {
    auto& rider = engine->createObject("Rider");
    shoulder->setParent(&rider);
    auto* animator = rider.addComponent<Animator>();
    animator->states.push_back({"FrontBack", "", 1});
    auto* ik = rider.addComponent<RiderIK>();
    // The order is upper, middle and end joint, matching the solver's arguments.
    ik->rightHand = {shoulder, elbow, hand};
    auto& bars = engine->createObject("Handlebar");
    // About 1.47 from the shoulder, so the hand can reach it exactly.
    bars.transform().setPosition({1.2f, 0.8f, 0.3f});
    // The game's pose component sets its goals in the IK pass, as a rider's would.
    animator->setIKPass([&](Animator&) {
        ik->setGoalPosition(IKGoal::RightHand, bars.transform().position());
        ik->setGoalPositionWeight(IKGoal::RightHand, 1);
    });
    // One frame has to run the pass that sets the goal and then the solve. The callback holds this
    // function's locals by reference, so frames may be stepped only while the function is running.
    stepFrames(1);
    EXPECT_NEAR(glm::distance(hand->transform().position(), bars.transform().position()), 0.0f, 1e-3);
}

// The rig as a scene writes it: limbs and head by path, solved without an Animator in the late frame.
TEST_F(IKTest, RigFromContentReachesItsGoal) {
    loadScene(R"({"objects": [{"name": "Rider", "components": [{"type": "RiderIK",
        "leftFoot": {"upper": "Rider/Hip", "middle": "Rider/Hip/Knee", "end": "Rider/Hip/Knee/Foot"},
        "head": "Rider/Head"}],
      "children": [{"name": "Hip", "children": [{"name": "Knee", "position": [0, -1, 0],
                    "children": [{"name": "Foot", "position": [0, -1, 0]}]}]},
                   {"name": "Head", "position": [0, 1, 0]}]}]})");
    auto* ik = object("Rider").getComponent<RiderIK>();
    ASSERT_NE(ik, nullptr);
    // The hip is at the origin and the leg reaches 2; the peg is about 1.47 away, so it can be
    // met.
    const Vec3 peg{0.3f, -1.2f, 0.8f};
    ik->setGoalPosition(IKGoal::LeftFoot, peg);
    ik->setGoalPositionWeight(IKGoal::LeftFoot, 1);
    ik->setHint(IKGoal::LeftFoot, {0, -1, 3});
    // The target is level with the head at y = 1, so the turn is pure yaw: 90 degrees in full, 45
    // at half weight.
    ik->setLookAt({10, 1, 0}, 0.5f);
    stepFrames(1);
    EXPECT_NEAR(glm::distance(object("Rider/Hip/Knee/Foot").transform().position(), peg), 0.0f, 1e-3);
    EXPECT_GT(object("Rider/Hip/Knee").transform().position().z, 0.0f) << "the knee bends forward, toward its hint";
    EXPECT_NEAR(object("Rider/Head").transform().eulerAngles().y, 45.0f, 1e-2) << "half way to a target at the side";
    // If each frame turned the head half way from where the last one left it, the yaw would go
    // from 45 to 67.5 and on toward 90.
    stepFrames(3);
    EXPECT_NEAR(object("Rider/Head").transform().eulerAngles().y, 45.0f, 1e-2) << "a half weight does not add up over frames";
}

}  // namespace
}  // namespace ks
