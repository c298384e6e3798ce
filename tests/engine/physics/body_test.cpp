// Rigid bodies: resting, forces and their timing, kinematic switching, freezing, spin limit,
// explosions, time scale.
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, DroppedBoxComesToRestOnTheGround) {
    makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 3, 0));
    // Four seconds at 60 steps a second; the 2.5 m fall takes only about 0.7 s, and the rest is
    // for settling.
    steps(240);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(box.getComponent<RigidBody>()->velocity()), 0.05f);
    // Sleep is checked separately after four more seconds, since a body has to stay still for a
    // while before it falls asleep.
    steps(240);
    EXPECT_TRUE(box.getComponent<RigidBody>()->isSleeping());
}

TEST_F(BodyTest, EveryShapeRestsAtItsOwnHeight) {
    struct Case {
        const char* shape;
        float restingHeight;  // of the object's origin
    };
    const Case cases[] = {{"sphere", 0.5f}, {"capsule lying along X", 0.3f}, {"capsule standing", 1.0f},
                          {"convex hull of a box mesh", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // A fresh world for each shape, so that the body of the case before is not lying where
        // this one lands.
        recreate(testConfig());
        makeGround();
        SceneObject& body = engine->createObject("Body");
        body.transform().setPosition(Vec3(0, 2, 0));
        const std::string shape = c.shape;
        if (shape == "sphere") {
            body.addComponent<SphereCollider>()->radius = 0.5f;
        } else if (shape.rfind("capsule", 0) == 0) {
            auto* capsule = body.addComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            // The height includes the round ends: a standing capsule has its centre at 2 / 2 =
            // 1.0, a lying one at its radius, 0.3.
            capsule->height = 2;
            capsule->direction = shape == "capsule standing" ? 1 : 0;
        } else {
            auto mesh = std::make_shared<MeshData>();
            // The bits of i choose the corner: bit 0 the side in x, bit 1 in y, bit 2 in z. For i
            // = 5 that is (1, -0.25, 0.5). The half height of 0.25 is the expected resting height.
            for (int i = 0; i < 8; ++i)
                mesh->positions.push_back(Vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 0.25f : -0.25f, i & 4 ? 0.5f : -0.5f));
            mesh->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5};
            auto* hull = body.addComponent<MeshCollider>();
            hull->convex = true;
            hull->setMesh(mesh);
        }
        auto* rigid = body.addComponent<RigidBody>();
        // A capsule on its round end can topple, and would then rest at 0.3 instead of 1.0.
        if (shape == "capsule standing") rigid->setConstraints(kFreezeRotation);
        steps(180);
        EXPECT_NEAR(body.transform().position().y, c.restingHeight, 0.05f);
    }
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirRules) {
    world().setGravity(Vec3(0));
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one 1/60 s step with a push of 6
    };
    // A mass of 2 separates the modes that divide by mass from those that do not: the speeds are
    // 0.05, 0.1, 3 and 6. With a mass of 1, Force would equal Acceleration and Impulse would equal
    // VelocityChange.
    const Case cases[] = {
        {ForceMode::Force, 2, 6.0f / 2 / 60},
        {ForceMode::Acceleration, 2, 6.0f / 60},
        {ForceMode::Impulse, 2, 3.0f},
        {ForceMode::VelocityChange, 2, 6.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The boxes stand 10 m apart, so those already pushed in earlier cases do not touch the
        // new one.
        SceneObject& box = makeBox("Box" + std::to_string(i), Vec3(10.0f * i, 0, 0), Vec3(1), c.mass);
        ++i;
        steps(1);
        auto* body = box.getComponent<RigidBody>();
        body->addForce(Vec3(6, 0, 0), c.mode);
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

// Pushes its body in onFrame, which comes after the frame's physics steps.
class FramePusher : public Component {
public:
    void onFrame() override { getComponent<RigidBody>()->addForce(Vec3(0, 0, 1), ForceMode::VelocityChange); }
};

TEST_F(BodyTest, ForceAddedInAFrameStepActsInTheNextPhysicsStep) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0));
    box.addComponent<FramePusher>();
    steps(1);  // the push is gathered after this frame's physics step
    EXPECT_FLOAT_EQ(box.getComponent<RigidBody>()->velocity().z, 0);
    // The pusher pushes again after this step too, but that second push is still waiting, so the
    // speed reads 1 and not 2.
    steps(1);
    EXPECT_NEAR(box.getComponent<RigidBody>()->velocity().z, 1, 1e-4f);
}

TEST_F(BodyTest, ForceAtAPointAlsoTurnsTheBody) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0));
    steps(1);
    auto* body = box.getComponent<RigidBody>();
    // The push acts 1 m from the centre of mass, outside the box's half width of 0.5: the point
    // need not lie on the body. The impulse of 1 on a mass of 1 still gives the full linear speed
    // of 1.
    body->addForceAtPosition(Vec3(0, 0, 1), Vec3(1, 0, 0), ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(body->velocity().z, 1, 1e-3f);
    // r x F = (1,0,0) x (0,0,1) = (0,-1,0): a turn about -Y.
    EXPECT_LT(body->angularVelocity().y, -0.1f);
}

TEST_F(BodyTest, SwitchingToKinematicAndBackDiscardsVelocity) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0));
    auto* body = box.getComponent<RigidBody>();
    body->setVelocity(Vec3(5, 0, 0));
    body->setAngularVelocity(Vec3(0, 1, 0));
    steps(1);
    body->setKinematic(true);
    // There is no step between the two switches, so the velocity has to be dropped by the
    // switching itself and must not come back when the body is dynamic again.
    body->setKinematic(false);
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(body->angularVelocity(), Vec3(0));
    const Vec3 before = box.transform().position();
    steps(10);
    EXPECT_NEAR(glm::length(box.transform().position() - before), 0, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyFollowsMovePositionAndPushesADynamicBody) {
    world().setGravity(Vec3(0));
    SceneObject& pusher = makeBox("Pusher", Vec3(0));
    auto* kinematic = pusher.getComponent<RigidBody>();
    kinematic->setKinematic(true);
    SceneObject& target = makeBox("Target", Vec3(1.5f, 0, 0));
    for (int i = 1; i <= 60; ++i) {
        // Each target is 0.05 m further and gets a step of its own, so the pusher travels at 3 m/s
        // and ends at 60 * 0.05 = 3 m.
        kinematic->movePosition(Vec3(0.05f * i, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);
    // The unit boxes touch once the pusher's centre reaches 0.5. At the end its front face is at
    // 3.5, so the target's centre should be near or beyond 4; the lower bound leaves room for
    // contact error.
    EXPECT_GT(target.transform().position().x, 3.4f);
}

TEST_F(BodyTest, FrozenAxesStopTheirMotionAtOnce) {
    SceneObject& box = makeBox("Box", Vec3(0, 10, 0));
    auto* body = box.getComponent<RigidBody>();
    body->setVelocity(Vec3(1, 2, 3));
    body->setAngularVelocity(Vec3(1, 1, 1));
    steps(1);
    // The velocities are read before the next step, so setConstraints must clear the frozen parts
    // itself. X and Z positions and the turn about Y stay free.
    body->setConstraints(kFreezePositionY | kFreezeRotationX | kFreezeRotationZ);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    EXPECT_FLOAT_EQ(body->angularVelocity().x, 0);
    const float height = box.transform().position().y;
    // Half a second of gravity would lower a free box by about 1.2 m, while 3 m/s along Z carries
    // it about 1.5 m.
    steps(30);
    EXPECT_NEAR(box.transform().position().y, height, 1e-4f);  // gravity no longer moves it
    EXPECT_GT(box.transform().position().z, 1.0f);              // the free axes still move
}

TEST_F(BodyTest, AngularSpeedNeverExceedsTheBodyLimit) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0));
    auto* body = box.getComponent<RigidBody>();
    body->setMaxAngularVelocity(3);
    steps(1);
    // A unit cube of mass 1 has an inertia of 1/6, so without the limit this impulse would give
    // about 6000 rad/s.
    body->addTorque(Vec3(0, 1000, 0), ForceMode::Impulse);
    steps(1);
    EXPECT_LE(glm::length(body->angularVelocity()), 3 + 1e-4f);
    EXPECT_GT(glm::length(body->angularVelocity()), 2.9f);  // only the angular drag took a little
}

TEST_F(BodyTest, ExplosionPushesAwayWithStrengthFallingToZeroAtTheRadius) {
    world().setGravity(Vec3(0));
    SceneObject& near = makeBox("Near", Vec3(1, 0, 0));
    SceneObject& far = makeBox("Far", Vec3(3, 0, 0));
    SceneObject& outside = makeBox("Outside", Vec3(0, 0, -5));
    steps(1);
    for (SceneObject* o : {&near, &far, &outside})
        o->getComponent<RigidBody>()->addExplosionForce(10, Vec3(0), 4, 0, ForceMode::Impulse);
    steps(1);
    // The distance runs to the body's centre, not its nearest face: 1 m of 4 leaves 3/4 of the
    // strength, a speed of 7.5. The far box at 3 m gets 2.5, and the one at 5 m is beyond the
    // radius and gets exactly nothing.
    EXPECT_NEAR(near.getComponent<RigidBody>()->velocity().x, 10 * (1 - 1 / 4.0f), 1e-3f);
    EXPECT_NEAR(far.getComponent<RigidBody>()->velocity().x, 10 * (1 - 3 / 4.0f), 1e-3f);
    EXPECT_EQ(outside.getComponent<RigidBody>()->velocity(), Vec3(0));
}

TEST_F(BodyTest, CentreOfMassOverrideMovesWherePushesAct) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0), Vec3(2, 1, 1));
    auto* body = box.getComponent<RigidBody>();
    // The box is 2 m long, so the new centre lies on its end face. The object sits unrotated at
    // the origin, which makes local and world points the same here.
    body->setCenterOfMass(Vec3(1, 0, 0));
    steps(1);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1, 1e-5f);
    // A push through the shifted centre does not turn the body.
    body->addForceAtPosition(Vec3(0, 0, 1), Vec3(1, 0, 0), ForceMode::Impulse);
    steps(1);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-4f);
    EXPECT_NEAR(box.transform().position().x, 0, 1e-4f);  // the object's origin stays where it was
}

TEST_F(BodyTest, TimeScaleZeroStopsTheSimulationAndHalfHalvesIt) {
    auto fallAfterOneSecond = [&](double scale) {
        recreate(testConfig());
        // There is no ground, so nothing ends the fall within the second measured.
        SceneObject& box = makeBox("Box", Vec3(0, 100, 0));
        engine->time().setTimeScale(scale);
        stepSeconds(1.0);
        return 100 - box.transform().position().y;
    };
    EXPECT_FLOAT_EQ(fallAfterOneSecond(0), 0);
    const float full = fallAfterOneSecond(1);
    const float half = fallAfterOneSecond(0.5);
    // The tolerances here and below allow for the error of moving in fixed steps rather than along
    // the exact curve.
    EXPECT_NEAR(full, 0.5f * 9.81f * 1.0f, 0.2f);
    EXPECT_NEAR(half, 0.5f * 9.81f * 0.25f, 0.1f);  // half the time fallen: a quarter of the distance
}

TEST_F(BodyTest, TeleportMovesTheBodyAndKeepsItsVelocity) {
    world().setGravity(Vec3(0));
    SceneObject& box = makeBox("Box", Vec3(0));
    auto* body = box.getComponent<RigidBody>();
    body->setVelocity(Vec3(0, 0, 6));
    steps(1);
    box.transform().setPosition(Vec3(50, 0, 0));
    steps(1);
    EXPECT_NEAR(box.transform().position().x, 50, 1e-4f);
    // The new position also replaced the 0.1 m gained in the first step, so z is one step's 6 / 60
    // = 0.1 and not 0.2.
    EXPECT_NEAR(box.transform().position().z, 6.0f / 60, 1e-3f);  // moved on from where it was put
    EXPECT_NEAR(body->velocity().z, 6, 1e-4f);
}

TEST_F(BodyTest, BouncinessAndFrictionOfColliders) {
    auto bounceHeight = [&](float bounciness) {
        recreate(testConfig());
        SceneObject& ground = makeGround();
        // Ground and ball get the same value, so averaging the two or taking the smaller or larger
        // gives the same bounce.
        ground.getComponent<BoxCollider>()->bounciness = bounciness;
        SceneObject& ball = engine->createObject("Ball");
        ball.transform().setPosition(Vec3(0, 3, 0));
        ball.addComponent<SphereCollider>()->bounciness = bounciness;
        ball.addComponent<RigidBody>();
        // The peak is sought only after the landing; otherwise the fall from 3 m would itself
        // count as the highest point.
        steps(45);  // lands after about 0.7 s
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            steps(1);
            highest = std::max(highest, ball.transform().position().y);
        }
        return highest;
    };
    // The ball's centre rests at its radius, 0.5, so staying below 0.6 means it did not bounce.
    EXPECT_LT(bounceHeight(0), 0.6f);
    EXPECT_GT(bounceHeight(0.9f), 1.5f);

    auto slide = [&](float friction) {
        recreate(testConfig());
        SceneObject& slope = engine->createObject("Slope");
        slope.transform().setEulerAngles(Vec3(-20, 0, 0));  // rises towards +Z
        slope.addComponent<BoxCollider>()->size = Vec3(10, 1, 20);
        // The slope's top is 0.5 above its centre and the box is 0.5 deep below its own, so local
        // height 1 sets it just on the surface. The shared rotation lays it flat, without a drop
        // that could start it moving.
        SceneObject& box = makeBox("Box", slope.transform().transformPoint(Vec3(0, 1, 0)));
        box.transform().setRotation(slope.transform().rotation());
        box.getComponent<BoxCollider>()->friction = friction;
        slope.getComponent<BoxCollider>()->friction = friction;
        steps(120);
        return glm::length(box.transform().position() - slope.transform().transformPoint(Vec3(0, 1, 0)));
    };
    EXPECT_LT(slide(1.0f), 0.1f);  // tan 20 degrees is below a friction of 1
    // Without friction the pull along the slope is 9.81 * sin 20 degrees, about 3.4 m/s², or some
    // 6.7 m in two seconds. That is less than the 10 m to the slope's end.
    EXPECT_GT(slide(0.0f), 2.0f);
}

TEST_F(BodyTest, BodyAndColliderFieldsLoadFromAScene) {
    loadScene(R"({"objects":[
        {"name":"Crate","position":[0,5,0],"components":[
            {"type":"BoxCollider","size":[2,1,1],"friction":0.2,"isTrigger":false},
            {"type":"RigidBody","mass":12.5,"drag":0.5,"useGravity":false,"maxAngularVelocity":20}]}]})");
    auto* body = object("Crate").getComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 12.5f);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->maxAngularVelocity(), 20);
    // With gravity on, the crate would fall about 1.2 m in this half second, so an unchanged
    // height shows that the loaded flag takes effect in the simulation.
    steps(30);
    EXPECT_NEAR(object("Crate").transform().position().y, 5, 1e-4f);
    Vec3 low, high;
    object("Crate").getComponent<BoxCollider>()->worldBounds(low, high);
    // The width of 2 comes from the scene's size field; the crate has not turned, so its world
    // bounds match the box.
    EXPECT_NEAR(high.x - low.x, 2, 0.1f);
}

}  // namespace
}  // namespace ks::test
