// Structural changes around the simulation: bodies created inside contact handlers join at the
// next step, a multi-body vehicle moved by its root moves rigidly, and colliders move between
// static geometry and bodies as bodies come and go.
#include <gtest/gtest.h>

#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

// Bodies are created, moved through a parent or removed while the simulation is running, and the
// tests then check that positions, velocities and ray hits agree with the new structure. Each
// change is followed by further steps, since that is when the physics world takes it up. Final
// heights are compared with half a box, 0.5, the resting height of a unit box on the ground.
class StructureTest : public PhysicsFixture {};

TEST_F(StructureTest, BodyCreatedInAHandlerJoinsAtTheNextStep) {
    makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 2, 0));
    SceneObject* spawned = nullptr;
    auto* log = box.addComponent<ContactRecorder>();
    log->onEvent = [&](const std::string& kind, const std::string&) {
        // This runs while contacts are being delivered. The spawned check limits it to one box
        // should the first one bounce, and x = 5 keeps the new box clear of the old.
        if (kind == "CollisionEnter" && !spawned) spawned = &makeBox("Spawned", Vec3(5, 2, 0));
    };
    steps(60);
    ASSERT_NE(spawned, nullptr);
    steps(120);
    EXPECT_NEAR(spawned->transform().position().y, 0.5f, 0.03f);
}

TEST_F(StructureTest, MovingTheRootOfAMultiBodyVehicleMovesItsBodiesRigidly) {
    world().setGravity(Vec3(0));
    SceneObject& root = engine->createObject("Vehicle");
    SceneObject& frame = engine->createObject("Frame", &root);
    frame.addComponent<BoxCollider>()->size = Vec3(1, 0.5f, 2);
    frame.addComponent<RigidBody>()->setMass(100);
    SceneObject& wheel = engine->createObject("Wheel", &root);
    wheel.transform().setLocalPosition(Vec3(0, -0.5f, 1.2f));
    wheel.addComponent<SphereCollider>()->radius = 0.3f;
    wheel.addComponent<RigidBody>()->setMass(10);
    auto* axle = wheel.addComponent<HingeJoint>();
    axle->connectedBody = frame.getComponent<RigidBody>();
    steps(10);
    // Measured after settling, so any small shift the hinge has made is part of the reference and
    // does not count as an error after the move.
    const Vec3 offset = wheel.transform().position() - frame.transform().position();
    // The root has no body of its own, so both child bodies have to follow its transform together.
    // The turn takes an offset of about (0, -0.5, 1.2) to (1.2, -0.5, 0); if one body lagged
    // behind, the hinge would pull the two together and give them speed.
    root.transform().setPositionAndRotation(Vec3(30, 5, -10), quatFromEuler(Vec3(0, 90, 0)));
    steps(10);
    EXPECT_NEAR(frame.transform().position().x, 30, 1e-3f);
    EXPECT_NEAR(frame.transform().position().y, 5, 1e-3f);
    const Vec3 turnedOffset = quatFromEuler(Vec3(0, 90, 0)) * offset;
    EXPECT_NEAR(glm::length(wheel.transform().position() - frame.transform().position() - turnedOffset), 0, 1e-2f);
    EXPECT_LT(glm::length(wheel.getComponent<RigidBody>()->velocity()), 1e-3f) << "the jump gave no speed";
}

TEST_F(StructureTest, CollidersFollowBodiesThatComeAndGo) {
    makeGround();
    SceneObject& crate = engine->createObject("Crate");
    crate.transform().setPosition(Vec3(0, 3, 0));
    crate.addComponent<BoxCollider>();
    steps(10);
    EXPECT_NEAR(crate.transform().position().y, 3, 1e-5f) << "static until it has a body";
    auto* body = crate.addComponent<RigidBody>();
    steps(120);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    engine->destroy(*body);
    // Gives the destroy time to finish and the collider time to return to static geometry.
    steps(2);
    EXPECT_TRUE(world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)).has_value());
    // The crate's top is at y = 1, above the ground, so the ray must meet the crate first, now
    // with no body attached.
    EXPECT_EQ(world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->collider, crate.getComponent<BoxCollider>());
    EXPECT_EQ(world().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0))->body, nullptr);
}

}  // namespace
}  // namespace ks::test
