/*
 * Follows JSON content from text to running objects: scenes with their fields and references,
 * templates, and the scene manager that swaps scenes. Scene text goes straight to the fixture's
 * loader or is written to a temporary content folder that a recreated engine then reads. A load
 * that fails must leave no objects, run no hooks and name the file and JSON path of the mistake in
 * the log. Scene changes requested through the manager take effect at the end of a frame, except
 * for loadSceneNow, which acts within the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/content.h"
#include "engine/core/scene_loader.h"
#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// The expected text is searched for within the log, so a case may leave out the file name and give
// only the path and message.
struct ErrorCase {
    const char* name;
    const char* scene;
    const char* expected;
};

// EngineFixture already is a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LoaderErrorTest : public EngineFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoaderErrorTest, NamesTheFileAndJsonPathAndLoadsNothing) {
    // The scene comes from memory; the second argument supplies the file name that the messages
    // carry.
    EXPECT_FALSE(tryLoadScene(GetParam().scene, "scenes/Gameplay.json"));
    EXPECT_TRUE(log->contains(GetParam().expected)) << "log lacks: " << GetParam().expected;
    EXPECT_TRUE(engine->roots().empty()) << "a failed load leaves nothing behind";
}

// Paths count from zero and end at the offending key: the wrong value in the second component of
// the fourth object is /objects/3/components/1/value. For a bad reference the path names the field
// that holds it, not the object it looks for.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrorTest,
    ::testing::Values(
        ErrorCase{"BadType", R"({"objects": [{}, {}, {}, {"components": [{"type": "Recorder"}, {"type": "Recorder", "value": "three"}]}]})",
                  "scenes/Gameplay.json: /objects/3/components/1/value: expected int"},
        ErrorCase{"UnknownField", R"({"objects": [{"components": [{"type": "Recorder", "laps": 3}]}]})",
                  "scenes/Gameplay.json: /objects/0/components/0/laps: unknown field"},
        ErrorCase{"UnknownComponent", R"({"objects": [{"children": [{"components": [{"type": "Nope"}]}]}]})",
                  "scenes/Gameplay.json: /objects/0/children/0/components/0/type: unknown component 'Nope'"},
        ErrorCase{"BadReference", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "A/Missing"}]}]})",
                  "scenes/Gameplay.json: /objects/0/components/0/other: no object at 'A/Missing'"},
        ErrorCase{"WrongComponentReference", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}]})",
                  "/objects/0/components/0/peer: object 'B' has no such component"},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae: unknown field"},
        ErrorCase{"NotAnArray", R"({"objects": {}})", "/objects: expected array"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first component is valid and comes before the broken one, so an empty journal shows that no
// hook runs until the whole scene has been read. This is a plain TEST_F on a parameterized
// fixture, so it must not call GetParam.
TEST_F(LoaderErrorTest, FailedLoadRunsNoHooks) {
    Recorder::journal().clear();
    EXPECT_FALSE(tryLoadScene(R"({"objects": [{"components": [{"type": "Recorder", "label": "x"}, {"type": "Nope"}]}]})"));
    EXPECT_TRUE(Recorder::journal().empty());
}

class LoaderTest : public EngineFixture {};

TEST_F(LoaderTest, ReadsFieldsReferencesAndEventLists) {
    // "other" is found by path and "peer" by id, marked with #. Both point to objects that appear
    // later in the text, so references can be resolved only once all objects exist.
    loadScene(R"({"objects": [
        {"name": "A", "id": "first", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Player", "layer": 8,
         "components": [{"type": "Recorder", "value": 4, "speed": 2.5, "numbers": [1, 2, 3],
                         "other": "B/Child", "peer": "#second",
                         "onUse": [{"target": "B", "component": "Recorder", "op": "setValue", "arg": 9},
                                   {"target": "B/Child", "op": "setActive", "arg": false}]}]},
        {"name": "B", "id": "second", "components": [{"type": "Recorder"}], "children": [{"name": "Child"}]}
    ]})");
    auto* a = object("A").getComponent<Recorder>();
    auto* b = object("B").getComponent<Recorder>();
    EXPECT_EQ(a->value, 4);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->other.get(), engine->findByPath("B/Child"));
    // The reference names an object, but the field is typed for a component, so it ends up at the
    // Recorder on that object.
    EXPECT_EQ(a->peer.get(), b);
    EXPECT_EQ(object("A").tag(), "Player");
    EXPECT_EQ(object("A").layer(), 8);
    EXPECT_NEAR(object("A").transform().localEulerAngles().y, 90, 1e-3);
    Color colour;
    // The codec reports its errors through a reader, which needs a context with a file name and a
    // JSON path even when no scene is being loaded.
    LoadContext context(*engine, "scenes/Colours.json");
    FieldReader colours(context, "/c");
    // Short forms double each digit: #f00 equals #ff0000, and the final 8 of #0f08 becomes 0x88,
    // which is 136 / 255 or about 0.53 alpha. Colours without an alpha part are opaque.
    for (const auto& [text, expected] : std::vector<std::pair<const char*, Color>>{
             {"#ff0000", {1, 0, 0, 1}}, {"#f00", {1, 0, 0, 1}}, {"#0f08", {0, 1, 0, 0x88 / 255.0f}}}) {
        ASSERT_TRUE(FieldCodec<Color>::read(colour, Json(text), colours)) << text;
        EXPECT_NEAR(colour.r, expected.r, 1e-6) << text;
        EXPECT_NEAR(colour.a, expected.a, 1e-6) << text;
    }
    EXPECT_FALSE(FieldCodec<Color>::read(colour, Json("#12"), colours));
    // The first entry names a component and sets its value to 9. The second names none, so its
    // operation applies to the object itself and deactivates it.
    a->onUse.invoke();
    EXPECT_EQ(b->value, 9);
    EXPECT_FALSE(engine->findByPath("B/Child")->activeSelf());
    EXPECT_TRUE(a->invoke("setValue", OpArg(5)));
    EXPECT_EQ(a->value, 5);
    // An unknown operation name is reported through the return value.
    EXPECT_FALSE(a->invoke("nothing"));
}

TEST_F(LoaderTest, AFieldNamedTypeIsSetThroughNestedFields) {
    // Beside the component's own keys, "type" selects the component class, so a field of the same
    // name needs the nested "fields" object. There it reaches the member called kind.
    loadScene(R"({"objects": [{"name": "C", "components": [{"type": "Recorder", "fields": {"type": "Int", "value": 2}}]}]})");
    EXPECT_EQ(object("C").getComponent<Recorder>()->kind, "Int");
    EXPECT_EQ(object("C").getComponent<Recorder>()->value, 2);
    // The nested level is part of the reported path, so the message points to the key where it was
    // written.
    EXPECT_FALSE(tryLoadScene(R"({"objects": [{"components": [{"type": "Recorder", "fields": {"laps": 1}}]}]})"));
    EXPECT_TRUE(log->contains("/objects/0/components/0/fields/laps: unknown field"));
}

TEST_F(LoaderTest, TemplatesInstantiateAtTheirOwnPoseOrAGivenOne) {
    TempContent content;
    // "." stands for the object that holds the component, and "Coin" for the root of this
    // template, seen from its child.
    content.write("templates/Coin.json", R"({"name": "Coin", "position": [0, 1, 0],
        "components": [{"type": "Recorder", "peer": "."}],
        "children": [{"name": "Sparkle", "components": [{"type": "Recorder", "other": "Coin"}]}]})");
    content.write("scenes/index.json", R"({"scenes": []})");
    // Row places Coin twice under new names and positions. The override's path starts at the
    // placed copy, so "Sparkle" means the child of Right only.
    content.write("templates/Row.json", R"({"name": "Row", "children": [
        {"template": "Coin", "name": "Left", "position": [-2, 0, 0]},
        {"template": "Coin", "name": "Right", "position": [2, 0, 0],
         "overrides": [{"path": "Sparkle", "component": "Recorder", "fields": {"value": 7}}]}]})");
    EngineConfig config = testConfig();
    config.contentDir = content.root;
    // The engine gets its content folder from the configuration, so it is built anew once the
    // files have been written.
    recreate(config);

    SceneObject* own = engine->instantiate(TemplateRef{"Coin"});
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(own->getComponent<Recorder>()->peer.get(), own->getComponent<Recorder>());
    EXPECT_EQ(own->findChild("Sparkle")->getComponent<Recorder>()->other.get(), own)
        << "references inside a template resolve within that template";

    SceneObject* placed = engine->instantiate(TemplateRef{"Coin"}, Vec3(5, 0, 5), quatFromEuler({0, 0, 0}));
    ASSERT_NE(placed, nullptr);
    // The given position replaces the template's own one instead of being added to it; otherwise y
    // would be 1.
    EXPECT_EQ(placed->transform().position(), Vec3(5, 0, 5));

    SceneObject* row = engine->instantiate(TemplateRef{"Row"});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findByPath("Right/Sparkle")->getComponent<Recorder>()->value, 7);
    // The left copy keeps its default, which shows that an override changes neither the template
    // nor its other copies.
    EXPECT_EQ(row->findByPath("Left/Sparkle")->getComponent<Recorder>()->value, 0);
    EXPECT_EQ(row->findChild("Left")->transform().localPosition(), Vec3(-2, 0, 0));

    EXPECT_EQ(engine->instantiate(TemplateRef{"Missing"}), nullptr);
    EXPECT_TRUE(log->contains("unknown template 'Missing'"));
}

// Gives each test an engine on a small content folder. Two index entries differ only in letter
// case and share Race.json, which tests exact name matching and shows that the active scene is
// known by its entry, not by its file. Broken is listed properly but its file cannot be loaded, so
// its error appears only when the load is carried out.
class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes": [
            {"name": "First", "index": 0, "file": "First.json"},
            {"name": "Gameplay", "index": 1, "file": "Race.json"},
            {"name": "GamePlay", "index": 2, "file": "Race.json"},
            {"name": "Broken", "index": 3, "file": "Broken.json"}]})");
        content.write("scenes/First.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder"}]}]})");
        content.write("scenes/Race.json", R"({"objects": [{"name": "Track", "components": [{"type": "Recorder"}]}]})");
        content.write("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
        EngineConfig config = testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    TempContent content;
};

TEST_F(SceneManagerTest, LoadsByNameOrIndexAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("First"));
    // True means that the request was accepted; the scene itself is not in place until the frame
    // ends.
    EXPECT_TRUE(engine->scenes().loadScene("Gameplay"));
    EXPECT_NE(engine->findByPath("Menu"), nullptr) << "the change waits for the end of the frame";
    stepFrames(1);
    EXPECT_EQ(engine->findByPath("Menu"), nullptr);
    EXPECT_NE(engine->findByPath("Track"), nullptr);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Gameplay");
    EXPECT_TRUE(engine->scenes().loadScene(2));
    stepFrames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "GamePlay") << "two names lead to one file";
    EXPECT_EQ(engine->scenes().activeSceneBuildIndex(), 2);
}

TEST_F(SceneManagerTest, UnknownOrBrokenScenesLeaveTheCurrentOneWithAWarning) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("First"));
    // The argument is looked up among the index names and is not treated as a file path.
    EXPECT_FALSE(engine->scenes().loadScene("../../etc/passwd"));
    EXPECT_FALSE(engine->scenes().loadScene("gameplay")) << "names are matched exactly";
    EXPECT_FALSE(engine->scenes().loadScene(42));
    EXPECT_TRUE(log->contains("unknown scene '../../etc/passwd'"));
    // The name is in the index, so the request is accepted. The fault is found at the end of the
    // frame, and the old scene must still be there then.
    EXPECT_TRUE(engine->scenes().loadScene("Broken"));
    stepFrames(1);
    EXPECT_NE(engine->findByPath("Menu"), nullptr) << "a broken scene does not replace the current one";
    EXPECT_TRUE(log->contains("scenes/Broken.json: /objects/0/components/0/type: unknown component 'Nope'"));
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndHoldsActivation) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("First"));
    auto load = engine->scenes().loadSceneAsync("Gameplay");
    ASSERT_NE(load, nullptr);
    // Activation has to be held back before the first frame is stepped; otherwise the scene could
    // switch as soon as the read is done.
    load->allowActivation = false;
    EXPECT_EQ(engine->scenes().loadSceneAsync("GamePlay"), nullptr) << "one background load at a time";
    EXPECT_TRUE(log->contains("still running"));
    // Reading happens on another thread, so give it wall-clock time between frames.
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Progress stops at 0.9 while activation is held, and reaches 1.0 only once the scene is in
    // place. Waiting for 1.0 before allowing activation would never end.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // Further frames must not activate the scene on their own while the flag is off.
    stepFrames(5);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(engine->findByPath("Menu"), nullptr);
    load->allowActivation = true;
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(engine->findByPath("Track"), nullptr);
    EXPECT_EQ(engine->findByPath("Menu"), nullptr);
}

TEST_F(SceneManagerTest, WaitingForBackgroundReadsActivatesOnTheNextFrame) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("First"));
    // With this setting the frame itself waits for the reading thread, so a single step is enough
    // and the test does not depend on timing.
    engine->scenes().setWaitForBackgroundReads(true);
    auto load = engine->scenes().loadSceneAsync("Gameplay");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(engine->scenes().isLoadingInBackground());
    stepFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(engine->scenes().isLoadingInBackground());
    EXPECT_NE(engine->findByPath("Track"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheCurrentSceneAndReloadRebuilds) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("First"));
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay", LoadMode::Additive));
    EXPECT_NE(engine->findByPath("Menu"), nullptr);
    EXPECT_NE(engine->findByPath("Track"), nullptr);
    EXPECT_TRUE(engine->scenes().isSceneLoaded("Gameplay"));
    // An additive load adds objects without changing which scene is active, so the reload below
    // rebuilds First and not Gameplay.
    EXPECT_EQ(engine->scenes().activeSceneName(), "First");
    // The rebuilt Menu has the same name, so a lookup alone could not tell it from the old one.
    // The emptied reference proves that the old object was really replaced.
    Ref<SceneObject> before(engine->findByPath("Menu"));
    engine->scenes().reloadCurrentScene();
    stepFrames(1);
    EXPECT_FALSE(before);
    EXPECT_NE(engine->findByPath("Menu"), nullptr);
    EXPECT_EQ(engine->findByPath("Track"), nullptr) << "a single load replaces additive scenes too";
}

}  // namespace
}  // namespace ks::test
