// The grids' highlight pieces: the first-time shines, the shine row lit once per run, the
// selection taken from the lit shines and the locked level's preview.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/levels/level_locked_preview.h"
#include "game/menus/levels/level_shine_script.h"
#include "game/menus/levels/selected_level_manager.h"
#include "game/menus/levels/shine_2nd.h"
#include "game/menus/levels/shine_first.h"
#include "game/menus/levels/shine_spin.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using Keys = std::map<std::string, int>;

// The static readers dereference their component without a check, so they may be given only
// objects that shine() built.
class LevelHighlightsTest : public EngineFixture {
protected:
    // A shine as the grids build it: faded through a group, turning through its spin.
    SceneObject& shine(const std::string& name, bool active = false) {
        SceneObject& o = engine->createObject(name);
        // 0.1 differs from the 1.0 and 0.3 expected later, so either value proves that a component
        // wrote the group. In the shine row it is also the level a shine falls back to when
        // another one is pressed.
        o.addComponent<CanvasGroup>()->alpha = 0.1f;
        o.addComponent<ShineSpin>();
        o.setActive(active);
        return o;
    }
    static float alpha(SceneObject& o) { return o.getComponent<CanvasGroup>()->alpha; }
    static bool turning(SceneObject& o) { return o.getComponent<ShineSpin>()->enabled(); }
};

// StuntMode selects which key counts: FFFF without it, ShineFirstStuntMode with it. A stored 1
// still shows the shines and turns into 2, and a stored 2 keeps them dark. In "stunt, first time"
// the pair 1, 1 therefore ends as 1, 2, with the racing key untouched.
TEST_F(LevelHighlightsTest, TheFirstTimeShinesShowOnceAndMarkThemselvesShown) {
    struct Case {
        const char* label;
        Keys flags;
        int fff, stuntFirst;  // stored before
        bool shown;
        int fffAfter, stuntFirstAfter;
    } cases[] = {
        {"racing, first time", {}, 1, 1, true, 2, 1},
        {"racing, already shown", {}, 2, 1, false, 2, 1},
        {"stunt, first time", {{keys::StuntMode, 1}}, 1, 1, true, 1, 2},
        {"stunt, already shown", {{keys::StuntMode, 1}}, 1, 2, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case creates its own "First", "Highlights" and "Second", so it begins on a new
        // engine; references from the previous case are dead after this call.
        recreate(testConfig());
        // The keys go in before the components exist, so the first frame already decides on this
        // case's values.
        for (const auto& [key, value] : c.flags) store().setInt(key, value);
        store().setInt(keys::FFFF, c.fff);
        store().setInt(keys::ShineFirstStuntMode, c.stuntFirst);
        SceneObject& first = shine("First");
        SceneObject& holder = engine->createObject("Highlights");
        holder.addComponent<Shine_First>()->shineImage = &first;
        SceneObject& second = shine("Second");
        holder.addComponent<Shine_2nd>()->shineImage = &second;
        stepFrames(1);
        EXPECT_EQ(first.activeSelf(), c.shown);
        EXPECT_EQ(second.activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(alpha(first), 1.0f);
            EXPECT_FLOAT_EQ(alpha(second), 0.3f);
            EXPECT_FALSE(turning(second));
        }
        // The mark is read only after 2.1 more seconds of frames, which gives the components time
        // to store it. Both keys are compared, so a mark written to the wrong mode's key fails
        // too.
        stepSeconds(2.1);
        EXPECT_EQ(store().getInt(keys::FFFF), c.fffAfter);
        EXPECT_EQ(store().getInt(keys::ShineFirstStuntMode), c.stuntFirstAfter);
    }
}

TEST_F(LevelHighlightsTest, TheShineRowLightsOncePerRunAndAPressMovesTheFullShine) {
    // The flag is static and outlives the engine, so a value left by an earlier test in the
    // process would decide this one. Setting it here makes the result independent of test order.
    LevelShineScript::once = true;
    store().setInt(keys::mode1Level, 40);  // past the last level: the last shine is the frontier
    SceneObject& row = engine->createObject("Row");
    LevelShineScript* script = row.addComponent<LevelShineScript>();
    // The shines start inactive, so finding all three active after one frame shows that the row
    // lit them.
    for (int k = 0; k < 3; ++k) script->shineImages.emplace_back(&shine("Shine" + std::to_string(k)));
    stepFrames(1);
    for (const auto& s : script->shineImages) EXPECT_TRUE(s->activeSelf());
    EXPECT_FLOAT_EQ(alpha(*script->shineImages[2]), 1.0f);
    EXPECT_TRUE(turning(*script->shineImages[2]));
    EXPECT_FALSE(turning(*script->shineImages[0]));
    // No frame is stepped after the press, so the change of alpha has to happen inside the call:
    // shine 1 rises to 1.0 and shine 2 drops from 1.0 to 0.1.
    script->OnClickShine(1);
    EXPECT_FLOAT_EQ(alpha(*script->shineImages[1]), 1.0f);
    EXPECT_FLOAT_EQ(alpha(*script->shineImages[2]), 0.1f);
    EXPECT_FALSE(LevelShineScript::once) << "a second grid in this run leaves the shines as drawn";
}

TEST_F(LevelHighlightsTest, TheLastLitShineIsTheSelectedLevel) {
    // 9 is not an index of the five shines below, so it can't be mistaken for a selection.
    store().setInt(keys::SelectedLevel, 9);
    SceneObject& holder = engine->createObject("Manager");
    SelectedLevelManager* manager = holder.addComponent<SelectedLevelManager>();
    // The size is read before the append, which names the shines Shine0 to Shine4. Indices 0, 1
    // and 3 are lit, so the highest lit index, 3, is expected, and the dark shine at 2 must not
    // end the search.
    for (bool lit : {true, true, false, true, false})
        manager->shineImages.emplace_back(&shine("Shine" + std::to_string(manager->shineImages.size()), lit));
    stepFrames(1);
    EXPECT_EQ(store().getInt(keys::SelectedLevel), 3);

    // The manager and holder above belong to the old engine and must not be used past this point.
    recreate(testConfig());
    store().setInt(keys::SelectedLevel, 9);
    SelectedLevelManager* none = engine->createObject("Manager").addComponent<SelectedLevelManager>();
    none->shineImages.emplace_back(&shine("Dark"));
    stepFrames(1);
    EXPECT_EQ(store().getInt(keys::SelectedLevel), 9) << "nothing lit selects nothing";
}

TEST_F(LevelHighlightsTest, TheLockedPreviewFollowsThePointer) {
    SceneObject& level = engine->createObject("Locked");
    // The component is handed no preview; being created under "Locked" is the only tie it can find
    // it by.
    SceneObject& preview = engine->createObject("Preview", &level);
    preview.setActive(false);
    LevelLockedPreview* component = level.addComponent<LevelLockedPreview>();
    // The handlers are called directly and no frame is stepped, so showing and hiding must both
    // take effect at once.
    component->OnPointerEnter();
    EXPECT_TRUE(preview.activeSelf());
    component->OnPointerExit();
    EXPECT_FALSE(preview.activeSelf());
}

}  // namespace
}  // namespace ks::test
