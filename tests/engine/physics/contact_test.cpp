// The contact contract: enter once per (body, volume), stay once per step, exit on leaving,
// disabling, deactivating, destroying and teleporting; exits before stays; handlers that hide
// things; collision data.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_test_support.h"

namespace ks::test {
namespace {

// Each test builds a small scene in a fresh engine, advances it by a set number of physics steps
// and compares what the ContactRecorder components logged with exact counts or loose bounds. The
// fixture's buildScenario serves the table test alone and fills four pointers that the table's
// actions read; the other tests build their own objects locally. Gravity is switched off where a
// body must float or keep its course, and left on where falling or resting is part of the check.
// Events arrive only while steps run, so a test changes the scene first, steps, and then counts.
class ContactTest : public PhysicsFixture {
protected:
    // A gravity-free body with two colliders on children, resting inside a 4 m trigger volume.
    void buildScenario() {
        world().setGravity(Vec3(0));
        volume = &makeVolume("Volume", Vec3(0), Vec3(4));
        volumeLog = volume->addComponent<ContactRecorder>();
        bike = &engine->createObject("Bike");
        bike->addComponent<RigidBody>();
        for (const char* name : {"Front", "Rear"}) {
            SceneObject& part = engine->createObject(name, bike);
            // The parts reach z = 0.6 + 0.25 = 0.85 either way, well inside the volume's half size
            // of 2, so both overlap it from the first step. Front is created first and is
            // therefore child(0).
            part.transform().setLocalPosition(Vec3(0, 0, name[0] == 'F' ? 0.6f : -0.6f));
            part.addComponent<BoxCollider>()->size = Vec3(0.5f);
        }
        bikeLog = bike->addComponent<ContactRecorder>();
    }
    SceneObject* volume = nullptr;
    SceneObject* bike = nullptr;
    ContactRecorder* volumeLog = nullptr;
    ContactRecorder* bikeLog = nullptr;
};

// Expected counts depend on which side can still listen. A disabled volume collider leaves the
// volume's recorder active, so both sides log an exit; a deactivated object's own recorder logs
// none, while its partner's does. Disabling the body splits the bike into two separate static
// colliders: the volume logs one exit for the body and then one enter per collider, 1 + 2 = 3.
TEST_F(ContactTest, ContractCasesAsATable) {
    struct Case {
        const char* name;
        std::function<void()> action;  // done after three steps inside
        int volumeEnters, volumeExits, bikeExits;
        bool staysGoOn;  // the volume still gets stays afterwards
    };
    // The table is built while the fixture pointers are still null. The actions capture this and
    // read the members when they run, so they act on the objects that buildScenario made for the
    // current row. Capturing the pointers by value here would hand them null.
    const Case cases[] = {
        {"nothing happens", [] {}, 1, 0, 0, true},
        {"volume collider disabled", [this] { volume->getComponent<BoxCollider>()->setEnabled(false); }, 1, 1, 1, false},
        {"volume deactivated", [this] { volume->setActive(false); }, 1, 0, 1, false},
        {"bike deactivated", [this] { bike->setActive(false); }, 1, 1, 0, false},
        {"bike destroyed", [this] { engine->destroy(*bike); }, 1, 1, 0, false},
        {"bike body disabled", [this] { bike->getComponent<RigidBody>()->setEnabled(false); }, 3, 1, 1, true},  // its colliders stay as static geometry
        {"bike teleported out", [this] { bike->transform().setPosition(Vec3(40, 0, 0)); }, 1, 1, 1, false},
        {"one of two bike colliders disabled",
         [this] { bike->child(0).getComponent<BoxCollider>()->setEnabled(false); }, 1, 0, 0, true},
        {"both bike colliders disabled",
         [this] {
             bike->child(0).getComponent<BoxCollider>()->setEnabled(false);
             bike->child(1).getComponent<BoxCollider>()->setEnabled(false);
         },
         1, 1, 1, false},
        {"bike recorder disabled", [this] { bikeLog->setEnabled(false); }, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recreate(testConfig());
        buildScenario();
        // The first step gives the enter and the next two give a stay each, hence the two stays
        // expected below.
        steps(3);
        // Two colliders, one body: one enter, then a stay per step.
        EXPECT_EQ(volumeLog->count("TriggerEnter"), 1);
        EXPECT_EQ(bikeLog->count("TriggerEnter"), 1);
        EXPECT_EQ(volumeLog->count("TriggerStay"), 2);
        const int bikeStaysBefore = bikeLog->count("TriggerStay");
        c.action();
        // The bike may be pending destruction here, and its recorder goes with it. The reference
        // turns false once the object is gone, which guards the reads of bikeLog further down.
        Ref<SceneObject> bikeRef(bike);
        steps(1);  // deferred destroys finish at the end of this frame
        // Counted one step after the action, so events from the step that handles the change do
        // not blur the result. The three steps that follow show whether stays really continue or
        // have ended.
        const int staysBefore = volumeLog->count("TriggerStay");
        steps(3);
        EXPECT_EQ(volumeLog->count("TriggerExit"), c.volumeExits);
        if (bikeRef) {
            EXPECT_EQ(bikeLog->count("TriggerExit"), c.bikeExits);
        }
        EXPECT_EQ(volumeLog->count("TriggerStay") > staysBefore, c.staysGoOn);
        EXPECT_EQ(volumeLog->count("TriggerEnter"), c.volumeEnters);
        // Exit counts alone cannot tell a silent recorder from one still inside the volume, so
        // this row also checks that the bike's stays froze at their value from before the action.
        if (std::string(c.name) == "bike recorder disabled") {
            EXPECT_EQ(bikeLog->count("TriggerStay"), bikeStaysBefore);
        }
    }
}

// Three parts side by side span x = -0.6 to 0.6 and share one front face, so they reach the coin
// in the same step. The first handler hides the coin in the middle of that delivery; a second
// enter would credit the coin twice.
TEST_F(ContactTest, AVolumeHiddenByTheFirstHandlerGetsNoFurtherEventsThatStep) {
    world().setGravity(Vec3(0));
    SceneObject& coin = makeVolume("Coin", Vec3(0, 0, 3), Vec3(1));
    auto* coinLog = coin.addComponent<ContactRecorder>();
    SceneObject& car = engine->createObject("Car");
    car.addComponent<RigidBody>()->setVelocity(Vec3(0, 0, 12));
    for (int i = 0; i < 3; ++i) {
        SceneObject& part = engine->createObject("Part" + std::to_string(i), &car);
        part.transform().setLocalPosition(Vec3(0.4f * (i - 1), 0, 0));
        part.addComponent<BoxCollider>()->size = Vec3(0.4f);
    }
    int credited = 0;
    auto* collector = car.addComponent<ContactRecorder>();
    collector->onEvent = [&](const std::string& kind, const std::string& other) {
        if (kind == "TriggerEnter" && other == "Coin") {
            ++credited;
            coin.setActive(false);
        }
    };
    // Added after the collector, so its turn comes when the coin is already hidden. Its empty log
    // shows that the remaining deliveries were dropped.
    auto* second = car.addComponent<ContactRecorder>();
    steps(40);
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(second->count("TriggerEnter"), 0);
    EXPECT_EQ(second->count("TriggerStay"), 0);
    // The collector did receive an enter, so it is still owed the matching exit although the
    // volume was hidden from inside its own handler.
    EXPECT_EQ(collector->count("TriggerExit"), 1);
    EXPECT_EQ(coinLog->count("TriggerStay"), 0);
    coin.setActive(true);  // shown again far behind the car: nothing more
    steps(5);
    EXPECT_EQ(credited, 1);
}

// The volume that keeps its box is created, and gets its recorder, before the one that loses its
// box. Delivery in creation order would therefore log the stay first and fail the test.
TEST_F(ContactTest, ExitsGoOutBeforeStays) {
    world().setGravity(Vec3(0));
    std::vector<std::string> order;
    SceneObject& stayVolume = makeVolume("StayVolume", Vec3(0), Vec3(2));
    SceneObject& leaveVolume = makeVolume("LeaveVolume", Vec3(20, 0, 0), Vec3(2));
    SceneObject& stayer = makeBox("Stayer", Vec3(0), Vec3(0.5f));
    SceneObject& leaver = makeBox("Leaver", Vec3(20, 0, 0), Vec3(0.5f));
    for (SceneObject* o : {&stayVolume, &leaveVolume}) {
        auto* log = o->addComponent<ContactRecorder>();
        log->onEvent = [&order](const std::string& kind, const std::string& other) { order.push_back(kind); };
    }
    steps(3);
    // Drops the enters and stays of the settling steps, so that order holds just the events of the
    // step after the teleport. Only the two volumes record, which makes that exactly two entries.
    order.clear();
    leaver.transform().setPosition(Vec3(60, 0, 0));
    steps(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "TriggerExit");
    EXPECT_EQ(order[1], "TriggerStay");
    (void)stayer;
}

TEST_F(ContactTest, KinematicBodyMovedIntoAStaticTriggerEnters) {
    SceneObject& volume = makeVolume("Gate", Vec3(0, 0, 5), Vec3(3));
    auto* log = volume.addComponent<ContactRecorder>();
    SceneObject& mover = makeBox("Mover", Vec3(0));
    auto* body = mover.getComponent<RigidBody>();
    body->setKinematic(true);
    for (int i = 1; i <= 30; ++i) {
        // The target is absolute, 0.2 m further on each pass. The volume's near face is at z = 3.5
        // and the box reaches 0.5 ahead of its centre, so they meet at z = 3, about pass 15. The
        // last target, z = 6, is still inside, which leaves ample steps for stays.
        body->movePosition(Vec3(0, 0, 0.2f * i));
        steps(1);
    }
    EXPECT_EQ(log->count("TriggerEnter"), 1);
    EXPECT_GT(log->count("TriggerStay"), 5);
}

// No object here has a rigid body. The buried volume spans y = -1 to 1 and so cuts the ground's
// top face at 0, and it shares the range x = 0 to 1 with the other volume.
TEST_F(ContactTest, TriggersReportStaticGeometryAndOtherTriggers) {
    makeGround();
    SceneObject& buried = makeVolume("Buried", Vec3(0, 0, 0), Vec3(2));
    auto* buriedLog = buried.addComponent<ContactRecorder>();
    SceneObject& overlapping = makeVolume("Overlapping", Vec3(1, 0.5f, 0), Vec3(2));
    steps(2);
    EXPECT_EQ(buriedLog->count("TriggerEnter:Ground"), 1);
    EXPECT_EQ(buriedLog->count("TriggerEnter:Overlapping"), 1);
    (void)overlapping;
}

TEST_F(ContactTest, CollisionCarriesContactsImpulseAndRelativeVelocity) {
    SceneObject& ground = makeGround();
    auto* groundLog = ground.addComponent<ContactRecorder>();
    SceneObject& box = makeBox("Box", Vec3(0, 2, 0));
    auto* boxLog = box.addComponent<ContactRecorder>();
    steps(60);
    ASSERT_EQ(boxLog->count("CollisionEnter:Ground"), 1);
    ASSERT_EQ(groundLog->count("CollisionEnter:Box"), 1);
    // The recorder stores lastCollision on enter only, so after 60 steps this is still the landing
    // and not a later resting contact.
    const Collision& hit = boxLog->lastCollision;
    // The ground has a collider but no rigid body, so the box sees a null body, while the ground's
    // recorder below sees the box's.
    EXPECT_EQ(hit.body, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    // The normal points towards the object that receives the event: up for the box, and down for
    // the ground in the mirrored check below.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(hit.impulse.y, 0.5f);              // the ground pushed the box up
    // The box's underside starts at y = 1.5, so it lands at about sqrt(2 * 9.81 * 1.5) = 5.4 m/s
    // downwards. The value is the speed before the hit; after the contact is solved it would be
    // near zero.
    EXPECT_LT(hit.relativeVelocity.y, -4.0f);    // it was falling at about sqrt(2 g 1.5)
    EXPECT_EQ(groundLog->lastCollision.body, box.getComponent<RigidBody>());
    EXPECT_NEAR(groundLog->lastCollision.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_GT(boxLog->count("CollisionStay:Ground"), 10);
}

TEST_F(ContactTest, ExactTeleportLeavesNoStaleContacts) {
    makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 0.5f, 0));
    auto* log = box.addComponent<ContactRecorder>();
    steps(10);
    ASSERT_EQ(log->count("CollisionEnter"), 1);
    const int stays = log->count("CollisionStay");
    // The box was resting in contact, so the next step must notice the jump itself: one exit, and
    // no further stay from the old contact points.
    box.transform().setPosition(Vec3(0, 10, 0));
    steps(1);
    EXPECT_EQ(log->count("CollisionExit"), 1);
    EXPECT_EQ(log->count("CollisionStay"), stays);
    steps(120);
    EXPECT_EQ(log->count("CollisionEnter"), 2);  // it fell back onto the ground
}

TEST_F(ContactTest, LayerMatrixChangesRecheckTouchingPairs) {
    makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 0.5f, 0));
    box.setLayer(8);
    auto* log = box.addComponent<ContactRecorder>();
    steps(10);
    world().setLayerCollision(8, 0, false);
    // Set as (8, 0) and asked as (0, 8): the matrix must be symmetric.
    EXPECT_FALSE(world().layersCollide(0, 8));
    // The box is already at rest on the ground when the rule changes. If existing pairs were not
    // examined again, it would go on resting there and no exit would come.
    steps(30);
    EXPECT_EQ(log->count("CollisionExit"), 1);
    EXPECT_LT(box.transform().position().y, 0);  // it fell through
}

TEST_F(ContactTest, IgnoredPairsStopTouching) {
    SceneObject& ground = makeGround();
    SceneObject& box = makeBox("Box", Vec3(0, 0.5f, 0));
    SceneObject& other = makeBox("Other", Vec3(5, 0.5f, 0));
    steps(10);
    world().ignoreCollision(*box.getComponent<BoxCollider>(), *ground.getComponent<BoxCollider>());
    // The colliders are passed in the opposite order to the call above, since an ignored pair has
    // no direction.
    EXPECT_TRUE(world().isIgnoringCollision(*ground.getComponent<BoxCollider>(), *box.getComponent<BoxCollider>()));
    steps(30);
    EXPECT_LT(box.transform().position().y, 0);
    // The second box is the control: it still rests at half its height, so the ground stayed solid
    // for colliders outside the ignored pair.
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f);
}

// The root carries the body but no collider of its own. The event goes both to the object that
// owns the touching collider and to the object that owns its body, so scripts may sit on either.
TEST_F(ContactTest, RootObjectOfTheBodyHearsItsChildColliders) {
    world().setGravity(Vec3(0));
    makeVolume("Volume", Vec3(0), Vec3(4));
    SceneObject& root = engine->createObject("Root");
    root.addComponent<RigidBody>();
    SceneObject& child = engine->createObject("Child", &root);
    child.addComponent<SphereCollider>()->radius = 0.3f;
    auto* rootLog = root.addComponent<ContactRecorder>();
    auto* childLog = child.addComponent<ContactRecorder>();
    steps(2);
    EXPECT_EQ(rootLog->count("TriggerEnter:Volume"), 1);
    EXPECT_EQ(childLog->count("TriggerEnter:Volume"), 1);
}

}  // namespace
}  // namespace ks::test
