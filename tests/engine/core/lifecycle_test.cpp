/*
 * Fixes the order and timing of component hooks and the lifetime of scene objects. Recorder
 * components append "label:hook" entries to one journal shared by all of them, and the tests load
 * or build objects, step frames and compare the journal with an exact list. Create and enable run
 * at once, start waits for the next frame, and destruction is put off to the end of a frame. Later
 * tests cover references, lookups and transforms, which rest on the same object tree.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class LifecycleTest : public EngineFixture {
protected:
    // The journal is static and outlives each engine, so entries left by an earlier test would
    // break the exact comparisons.
    void SetUp() override { Recorder::journal().clear(); }
    std::vector<std::string>& journal() { return Recorder::journal(); }
};

TEST_F(LifecycleTest, SceneLoadRunsEveryCreateThenEveryEnableBeforeReturning) {
    loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a1"}, {"type": "Recorder", "label": "a2"}],
         "children": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "h"}]},
        {"name": "Off", "components": [{"type": "Recorder", "label": "off", "enabled": false}]}
    ]})");
    // All creates come before the first enable, so an enable hook can rely on every active
    // object's components having been created. Parents come before children. "h" is absent because
    // its object is inactive, while "off" is created but not enabled.
    const std::vector<std::string> expected = {"a1:create", "a2:create", "b:create",  "off:create",
                                               "a1:enable", "a2:enable", "b:enable"};
    EXPECT_EQ(journal(), expected);
    journal().clear();
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1:start", "a2:start", "b:start"}));
}

TEST_F(LifecycleTest, StartWaitsUntilActiveAndEnabled) {
    loadScene(R"({"objects": [
        {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "h"}]},
        {"name": "Off", "components": [{"type": "Recorder", "label": "off", "enabled": false}]}
    ]})");
    stepFrames(3);
    EXPECT_EQ(journal(), (std::vector<std::string>{"off:create"}));
    journal().clear();
    object("Hidden").setActive(true);
    object("Off").getComponent<Recorder>()->setEnabled(true);
    // Activating an object for the first time runs its overdue create and then enable, inside the
    // call. "off" had its create at load, so only enable is added.
    EXPECT_EQ(journal(), (std::vector<std::string>{"h:create", "h:enable", "off:enable"}));
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"h:create", "h:enable", "off:enable", "h:start", "off:start"}));
    // Start and the first frame call happen in the same step, so one frame has already been
    // counted.
    EXPECT_EQ(object("Hidden").getComponent<Recorder>()->frames, 1);
}

TEST_F(LifecycleTest, FramesRunInCreationOrderAndOnlyForActiveEnabled) {
    SceneObject& a = engine->createObject("A");
    auto* first = a.addComponent<Recorder>();
    first->label = "first";
    first->noteFrames = true;
    auto* second = engine->createObject("B").addComponent<Recorder>();
    second->label = "second";
    second->noteFrames = true;
    // This frame uses up the start hooks, so that the journal holds nothing but frame entries
    // after the clear.
    stepFrames(1);
    journal().clear();
    stepFrames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"first:frame", "second:frame"}));
    a.setActive(false);
    journal().clear();
    stepFrames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"second:frame", "second:frame"}));
}

TEST_F(LifecycleTest, DeactivationAndDestroyRunDisableAndDestroyOnce) {
    SceneObject& parent = engine->createObject("P");
    parent.addComponent<Recorder>()->label = "p";
    SceneObject& child = engine->createObject("C", &parent);
    child.addComponent<Recorder>()->label = "c";
    journal().clear();
    parent.setActive(false);
    // The repeated call changes nothing and must not add a second pair of disable entries.
    parent.setActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:disable", "c:disable"}));
    journal().clear();
    parent.destroy();
    EXPECT_NE(engine->findByPath("P/C"), nullptr) << "destroy is deferred to the end of the frame";
    stepFrames(1);
    // Disable is missing here because it already ran when the parent was deactivated; destroying
    // must not run it again.
    EXPECT_EQ(journal(), (std::vector<std::string>{"p:destroy", "c:destroy"}));
    EXPECT_EQ(engine->findByPath("P"), nullptr);
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestroyAndAcrossSceneChanges) {
    SceneObject& object = engine->createObject("Doomed");
    Ref<SceneObject> ref(object);
    Ref<Recorder> component(object.addComponent<Recorder>());
    ASSERT_TRUE(ref);
    // The delay is in seconds of engine time. The local variable hides the fixture's object()
    // helper within this test.
    object.destroy(0.5);
    stepFrames(10);
    EXPECT_TRUE(ref) << "a delayed destroy waits for its delay";
    stepSeconds(0.5);
    EXPECT_FALSE(ref);
    // Destroying the object also empties references to its components, so a Ref can be tested
    // after its target is gone.
    EXPECT_FALSE(component);

    loadScene(R"({"objects": [{"name": "InScene", "components": [{"type": "Recorder"}]}]})");
    Ref<Recorder> inScene(engine->findByPath("InScene")->getComponent<Recorder>());
    loadScene(R"({"objects": [{"name": "Next"}]})");
    EXPECT_FALSE(inScene);
}

TEST_F(LifecycleTest, SurvivorsKeepRunningAcrossSceneLoads) {
    loadScene(R"({"objects": [{"name": "Manager", "keepAcrossScenes": true,
                                "components": [{"type": "Recorder", "label": "m"}]},
                               {"name": "Local", "components": [{"type": "Recorder", "label": "l"}]}]})");
    Ref<Recorder> manager(engine->findByPath("Manager")->getComponent<Recorder>());
    stepFrames(2);
    loadScene(R"({"objects": [{"name": "Other"}]})");
    stepFrames(3);
    ASSERT_TRUE(manager);
    // Two frames before the load and three after it make five: the load neither restarts the
    // component nor loses its count.
    EXPECT_EQ(manager->frames, 5);
    EXPECT_EQ(engine->findByPath("Local"), nullptr);
    EXPECT_NE(engine->findByPath("Manager"), nullptr);
}

TEST_F(LifecycleTest, FindByNameTagAndType) {
    // Two objects carry the Player tag but only Car is active, which separates the searches that
    // skip inactive objects from the path lookup that does not.
    loadScene(R"({"objects": [
        {"name": "Root", "children": [{"name": "Car", "tag": "Player", "components": [{"type": "Recorder"}]},
                                       {"name": "Off", "tag": "Player", "active": false}]},
        {"name": "Enemy", "tag": "Enemy"}]})");
    EXPECT_EQ(engine->find("Car"), engine->findByPath("Root/Car"));
    EXPECT_EQ(engine->findWithTag("Player"), engine->findByPath("Root/Car"));
    EXPECT_EQ(engine->findAllWithTag("Player").size(), 1u) << "inactive objects are not found by tag";
    EXPECT_EQ(engine->find("Off"), nullptr);
    EXPECT_NE(engine->findByPath("Root/Off"), nullptr) << "paths find inactive objects";
    EXPECT_NE(engine->findComponent<Recorder>(), nullptr);
    object("Root/Car").setTag("Untagged");
    EXPECT_EQ(engine->findWithTag("Player"), nullptr);
}

TEST(TransformTest, LocalValuesReadBackAsWrittenAndWorldFollowsParent) {
    Engine engine(testConfig());
    SceneObject& parent = engine.createObject("P");
    SceneObject& child = engine.createObject("C", &parent);
    // A yaw of 90 turns local +Z into world +X and local +X into world -Z. The child at (1.25,
    // -3.5, 7) under a parent at x = 10 therefore ends up at x = 10 + 7 and z = -1.25.
    const Vec3 local(1.25f, -3.5f, 7.0f);
    child.transform().setLocalPosition(local);
    // The comparison is exact, so the written value must come back as it was and not be recomputed
    // from a matrix.
    EXPECT_EQ(child.transform().localPosition(), local);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    const Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10 + 7.0f, 1e-4);
    EXPECT_NEAR(world.z, -1.25f, 1e-4);
    // setPosition takes world coordinates, so the parent's move and turn must be undone to get the
    // local value; hence the tolerance.
    child.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.transform().position()), 0, 1e-4);
    // Many angle triples describe one rotation. A yaw of 200 has to come back as 200, not as -160
    // or as an equivalent with other pitch and roll.
    const Vec3 e = eulerFromQuat(quatFromEuler({30, 200, 10}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    EXPECT_NEAR(eulerFromQuat(quatFromEuler({0, -90, 0})).y, 270, 1e-3) << "angles read back in [0, 360)";
    const Vec3 forward = quatFromEuler({0, 90, 0}) * kForward;
    EXPECT_NEAR(forward.x, 1, 1e-5) << "yaw 90 turns forward (+Z) to the right (+X)";
}

}  // namespace
}  // namespace ks::test
