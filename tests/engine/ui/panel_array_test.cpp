/*
 * Checks that at most one panel out of a list is shown, both through the free function
 * showExclusive and through the PanelArray component. The fixture creates five scene objects and a
 * list of references to them; the tests pass the references in and read the outcome from the
 * objects' own active flags. Captured warnings separate a deliberate hide-all, index -1, from a
 * bad index. The component test brings its own objects from loaded scene content.
 */
#include <gtest/gtest.h>

#include "engine/ui/panel_array.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class PanelArrayTest : public EngineFixture {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) objects.push_back(&engine->createObject("Panel" + std::to_string(i)));
        // panels[i] refers to objects[i], so an index given to showExclusive is checked at the
        // same position of shown().
        for (SceneObject* o : objects) panels.emplace_back(o);
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (SceneObject* o : objects) out.push_back(o->activeSelf());
        return out;
    }
    std::vector<SceneObject*> objects;
    std::vector<Ref<SceneObject>> panels;
};

TEST_F(PanelArrayTest, ShowsExactlyTheIndexedPanel) {
    struct Case {
        int index;
        std::vector<bool> expected;
        bool result;
    };
    // The cases share the panels, so each starts from what the last one left: -1 has to hide the
    // panel that 4 showed.
    const Case cases[] = {
        {0, {true, false, false, false, false}, true},
        {4, {false, false, false, false, true}, true},
        {-1, {false, false, false, false, false}, true},
        {2, {false, false, true, false, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(showExclusive(panels, c.index), c.result) << c.index;
        EXPECT_EQ(shown(), c.expected) << c.index;
    }
    EXPECT_TRUE(log->warnings().empty());
}

TEST_F(PanelArrayTest, OutOfRangeHidesAllWithAWarning) {
    showExclusive(panels, 1);
    // 5 is the first index past the end and -2 the first below the permitted -1.
    for (int bad : {5, -2, 100}) {
        log->clear();
        EXPECT_FALSE(showExclusive(panels, bad, "UIController"));
        EXPECT_EQ(shown(), std::vector<bool>(5, false)) << bad;
        ASSERT_EQ(log->warnings().size(), 1u);
        EXPECT_NE(log->warnings()[0].find("UIController"), std::string::npos);
    }
}

TEST_F(PanelArrayTest, EmptyAndDestroyedSlotsAreSkipped) {
    panels[2] = nullptr;  // slots the scene leaves unused
    engine->destroyImmediate(*objects[3]);
    // shown() dereferences every entry, so the destroyed object must leave this list; panels keeps
    // its five slots and index 4 still means Panel4.
    objects.erase(objects.begin() + 3);
    EXPECT_TRUE(showExclusive(panels, 4));
    // Panel2 left the list, so the list no longer hides it.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(log->warnings().empty());
    // Index 2 is in range but its slot is empty, which counts as a failure with a warning.
    EXPECT_FALSE(showExclusive(panels, 2));
    EXPECT_EQ(log->warnings().size(), 1u);
}

TEST_F(PanelArrayTest, ComponentShowsItsStartPanelAndRemembersTheCurrentOne) {
    loadScene(R"({"objects": [
      {"name": "Menu", "components": [{"type": "PanelArray", "panels": ["Home", "Settings", "Exit"], "startIndex": 0}]},
      {"name": "Home", "active": false}, {"name": "Settings"}, {"name": "Exit"}]})");
    stepFrames(1);
    auto* menu = object("Menu").getComponent<PanelArray>();
    EXPECT_TRUE(object("Home").activeSelf());
    EXPECT_FALSE(object("Settings").activeSelf());
    EXPECT_EQ(menu->currentPanel(), &object("Home"));
    ASSERT_TRUE(menu->invoke("show", OpArg(2)));
    EXPECT_TRUE(object("Exit").activeSelf());
    EXPECT_FALSE(object("Home").activeSelf());
    EXPECT_EQ(menu->current, 2);
    menu->show(-1);
    EXPECT_EQ(menu->currentPanel(), nullptr);
    EXPECT_FALSE(object("Exit").activeSelf());
}

}  // namespace
}  // namespace ks::test
